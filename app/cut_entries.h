#pragma once
// Lists whose entries are never wider than the list: an entry that does not
// fit is cut short with "..." and shows its whole text in a tooltip, and
// the list has no horizontal scroll bar.
class QListView;

namespace app {

void show_cut_entries_whole(QListView* list);

}  // namespace app
