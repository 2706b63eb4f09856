/* row_list.h: a table shown as a list to choose one row from, as the Replays and the
   leaderboard windows show theirs. */
#pragma once

#include <QStringList>

class QTableWidget;

// Whole rows chosen one at a time, nothing edited, no row numbers, the columns fitted to what
// they hold and the last taking the room left.
void make_row_list(QTableWidget& table, const QStringList& columns);
// The row's cells, as many as the table has columns; the missing ones left empty.
void set_row(QTableWidget& table, int row, const QStringList& cells);
