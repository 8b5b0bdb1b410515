#pragma once

namespace dirdock {

// Makes every list control a table to assistive technology: rows of cells
// under column headers, each header offering the press a mouse gives it.
// Qt's own interface for the tree view the list is built on announces a
// tree, and its headers have no action. GUI thread.
void InstallListAccessibility();

} // namespace dirdock
