/* http_answers.h: requests and answers as the server passes them around, and the answers
   every route shares: JSON under /api/, a page elsewhere. */
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <string>
#include <string_view>

using t_request = boost::beast::http::request<boost::beast::http::string_body>;
using t_answer = boost::beast::http::response<boost::beast::http::string_body>;

// The target's path, its query left off.
std::string_view path_of(std::string_view target);
bool is_api(std::string_view target);

t_answer json_answer(int status, std::string body);
t_answer html_answer(int status, std::string body);
// {"error": "REASON"} for the interface, a page saying REASON for a person.
t_answer refusal(int status, std::string_view target, std::string_view reason);

// The answer ready to go: in the request's version of HTTP, kept open only when the request
// may be followed by another, with its length and the headers every answer carries. A HEAD
// request gets the length without the body.
void finish_answer(t_answer& answer, unsigned version, bool keep_alive, bool head);
