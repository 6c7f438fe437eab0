#pragma once

#include <QString>

// The program's own files besides the executable: the editor module and the help
// page. A build folder or a portable copy keeps them beside the executable; an
// installed copy keeps them in the library and shared-data folders of its prefix.
namespace programfiles {

// True when the executable in programFolder belongs to an installed copy, told by
// the program's shared-data folder at its installed place (<prefix>/share/kuaidi).
bool isInstalled(const QString& programFolder);
// The folder that holds the editor module.
QString moduleFolder(const QString& programFolder);
// The help page.
QString helpPage(const QString& programFolder);

} // namespace programfiles
