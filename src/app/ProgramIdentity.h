#pragma once

#include <QString>

// The program's own names, all made from its reverse-DNS application id
// (KUAIDI_APP_ID, "cn.lanzhou.kuaidi"): the id names the desktop entry, the
// AppStream metadata and the icons; its last part is the application's name
// ("kuaidi") and the part before it the organisation's ("lanzhou"), which name
// the settings file, ~/.config/lanzhou/kuaidi.conf.
namespace identity {

QString applicationId();

// The organisation's and the application's names and domain set from the id, and
// the settings an older version kept under Qt's "Unknown Organization" moved to
// their new place. Called once at start, before any settings are read.
void useProgramIdentity();

} // namespace identity
