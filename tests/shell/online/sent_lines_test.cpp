/* sent_lines_test.cpp: the lines that tell the player what became of a race sent. */
#include "shell/online/sent_lines.h"

#include <gtest/gtest.h>

TEST(SentLines, ordinals_end_as_they_are_said)
{
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},
                                                    {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},   {23, "23rd"},
                                                    {101, "101st"}, {111, "111th"}, {112, "112th"}, {1002, "1002nd"}};
    for (const auto& [n, words] : ordinals)
        EXPECT_EQ(ordinal(n), words) << n;
}

TEST(SentLines, a_race_sent_is_told_by_its_place_and_its_course)
{
    t_race_start shipped;
    shipped.level = 12;
    shipped.difficulty = medium;
    t_race_start daily;
    daily.difficulty = hard;
    daily.course.own_record = {9, 1, 50, 10, 0, 1, 1, 1, 1};
    daily.course.own_title = "Daily Race 2026-12-18";

    t_send_answer answer;
    answer.kind = t_send_kind::ranked;
    answer.board = "12/medium";
    answer.rank = 4;
    answer.count = 31;
    EXPECT_EQ(sent_line(answer, shipped), "Sent: 4th of 31 on course 12, Medium");
    answer.rank = 1;
    answer.count = 3;
    EXPECT_EQ(sent_line(answer, daily), "Sent: 1st of 3 on Daily Race 2026-12-18, Hard");
    answer.rank = 4;
    answer.count.reset();
    EXPECT_EQ(sent_line(answer, shipped), "Sent: 4th on course 12, Medium");
    answer.title = "12. Twelve";
    EXPECT_EQ(sent_line(answer, std::nullopt), "Sent: 4th on 12. Twelve");

    t_send_answer refused;
    refused.kind = t_send_kind::refused_race;
    refused.reason = "did not finish";
    EXPECT_EQ(not_sent_line(refused), "Not sent: did not finish");
    refused.kind = t_send_kind::refused_player;
    refused.reason = "the name belongs to another player";
    EXPECT_EQ(not_sent_line(refused), "Not sent: the name belongs to another player; change your name in Mode > Online...");
    for (const t_send_kind kind : {t_send_kind::away, t_send_kind::busy}) {
        refused.kind = kind;
        EXPECT_EQ(not_sent_line(refused), "Not sent: the server is away; it will go when it is back");
    }
}
