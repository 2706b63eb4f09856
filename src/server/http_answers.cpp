/* http_answers.cpp: the answers' common form. */
#include "server/http_answers.h"

#include "server/json_text.h"
#include "server/pages.h"

namespace http = boost::beast::http;

std::string_view path_of(std::string_view target)
{
    // Without a '?', find gives npos and substr keeps the whole target.
    return target.substr(0, target.find('?'));
}

bool is_api(std::string_view target)
{
    // The closing slash counts: /api/x?y=1 belongs to the interface, while /api alone gets a page.
    return path_of(target).starts_with("/api/");
}

t_answer json_answer(int status, std::string body)
{
    t_answer answer;
    answer.result(static_cast<unsigned>(status));
    answer.set(http::field::content_type, "application/json");
    answer.body() = std::move(body);
    return answer;
}

t_answer html_answer(int status, std::string body)
{
    t_answer answer;
    answer.result(static_cast<unsigned>(status));
    answer.set(http::field::content_type, "text/html; charset=utf-8");
    answer.body() = std::move(body);
    return answer;
}

t_answer refusal(int status, std::string_view target, std::string_view reason)
{
    // A request refused before its target came has an empty one, and so gets a page.
    if (is_api(target))
        return json_answer(status, json_error(reason));
    return html_answer(status, status == 404 ? missing_page(std::string(reason)) : refused_page(std::string(reason)));
}

void finish_answer(t_answer& answer, unsigned version, bool keep_alive, bool head)
{
    // Any version but 1.0 is answered as 1.1. It is set before keep_alive, which words the
    // Connection header by it: 1.0 must say keep-alive, 1.1 must say close.
    answer.version(version == 10 ? 10 : 11);
    answer.keep_alive(keep_alive);
    // No page has a script; should a name ever slip through unescaped, it still runs nothing.
    answer.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'");
    answer.set("X-Content-Type-Options", "nosniff");
    answer.prepare_payload();
    if (head) {
        // Measured before the body is cleared: HEAD for a 1200-byte page still announces 1200,
        // with nothing after the headers.
        const std::size_t length = answer.body().size();
        answer.body().clear();
        answer.content_length(length);
    }
}
