/* row_list.cpp: one way of listing rows for every window that lists them. */
#include "shell/dialogs/row_list.h"

#include <QHeaderView>
#include <QTableWidget>

// Sets up a table as a read-only list and fills it row by row. make_row_list() comes first, since
// set_row() takes the number of cells from the column count set there. The row itself must already
// exist, made by the caller with setRowCount().
void make_row_list(QTableWidget& table, const QStringList& columns)
{
    table.setColumnCount(static_cast<int>(columns.size()));
    table.setHorizontalHeaderLabels(columns);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.horizontalHeader()->setStretchLastSection(true);
}

void set_row(QTableWidget& table, int row, const QStringList& cells)
{
    // value() gives an empty string past the end of cells. The table owns each new item and
    // deletes the one it replaces.
    for (int column = 0; column < table.columnCount(); ++column)
        table.setItem(row, column, new QTableWidgetItem(cells.value(column)));
}
