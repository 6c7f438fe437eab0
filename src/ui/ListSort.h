#pragma once

#include "core/SortKeys.h"

class ReportList;

// Reorders the rows of a list by the texts of one column. Rows with equal keys
// come out in the reverse of their previous order, so sorting twice on the same
// column swaps them back. False, and the list unchanged, for a column outside it.
bool sortReportList(ReportList& list, int column, const SortOptions& options = {});

// A click on a column header: sorts ascending by text, unless the list has no
// rows or its first cell is empty.
void sortOnHeaderClick(ReportList& list, int column);
