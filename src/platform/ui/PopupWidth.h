#pragma once

class QComboBox;

namespace orv::ui {

// Makes the list's drop-down as wide as its longest entry, whatever its entries are by then: the
// width is taken each time the drop-down opens, so entries added, replaced or translated after
// this call fit too. A drop-down shown as a table (tableDropDown) fits its columns to their
// captions and cells and grows to show them all. The drop-down keeps to the screen: a table whose
// columns need more than the screen's width takes that width, its columns of words (names,
// descriptions) share what the others leave and wrap their cells into taller rows, so that every
// entry still shows whole; columns of single words (numbers, codes, dates) never wrap, and
// captions keep to one line.
void fitPopupToEntries(QComboBox* list);

// The width the drop-down's view needs to show every entry whole (its frame and scroll bar
// included). A long list is measured on a sample of its entries: those the drop-down shows first
// and those of the longest texts.
int popupWidthNeeded(const QComboBox* list);

// Makes a list as wide as its widest entry, measured on that sample, rather than on every entry
// each time its layout asks (a list of thousands of centers): called once its entries are in, and
// again when they were replaced.
void fitToLongestEntries(QComboBox* list);

} // namespace orv::ui
