#pragma once

#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>
#include <optional>

// The local stand-in for the shop platform's region chooser, and probes of what
// its check boxes and click handlers went through.

inline QUrl regionChooserUrl() {
    return QUrl::fromLocalFile(QStringLiteral(FIXTURES_DIR "/region_chooser.html"));
}

// The value of a script run in the page's own world, or an invalid value when it
// gives none in time.
inline QVariant evaluate(QWebEnginePage& page, const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page.runJavaScript(script, QWebEngineScript::MainWorld,
                       [result](const QVariant& value) { *result = value; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000))
        return QVariant();
    return **result;
}

// What the page's click handlers saw: code, checked state and display per click.
inline QStringList recordedClicks(QWebEnginePage& page) {
    return evaluate(page, QStringLiteral("window.clicks.map(function (c) {"
                                         "  return c.code + ' ' + c.checked + ' ' +"
                                         "         (c.display || 'shown'); })"))
        .toStringList();
}

// Every check box of the page: name or id, checked state and display.
inline QStringList checkBoxStates(QWebEnginePage& page) {
    return evaluate(page, QStringLiteral("Array.prototype.map.call("
                                         "  document.querySelectorAll('input[type=checkbox]'),"
                                         "  function (b) { return (b.name || b.id || 'unnamed') +"
                                         "    ' ' + b.checked + ' ' + (b.style.display || "
                                         "'shown'); })"))
        .toStringList();
}

// The check box states with the one of the code hidden and ticked.
inline QStringList statesWithChosen(const QString& code) {
    QStringList states;
    for (const char* name : {"unnamed", "J_Province_320000", "J_City_320100", "J_Group_3"}) {
        const QString box = QString::fromUtf8(name);
        states << (box == code ? box + QStringLiteral(" true none")
                               : box + QStringLiteral(" false shown"));
    }
    return states;
}
