#include "editor/PageAutomation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// Chooses the region's check box. The click is a plain Event, not a MouseEvent:
// it reaches every click handler of the page, and the browser does not toggle the
// box as it would for a mouse click, so the box stays ticked however often it is
// chosen.
const QString kChooseRegion = QStringLiteral(R"((function (code) {
    if (document.readyState !== 'complete')
        return;
    var inputs = document.getElementsByTagName('input');
    for (var i = 0; i < inputs.length; ++i) {
        var box = inputs[i];
        if (box.type === 'checkbox' && (box.name === code || box.id === code)) {
            box.style.display = 'none';
            box.checked = true;
            box.dispatchEvent(new Event('click', {bubbles: true, cancelable: true}));
            return;
        }
    }
}))");

// The script with the code as its argument. The code goes in as an element of a JSON
// array, so that quotes, backslashes and line breaks arrive as the text they are.
QString chooseRegionScript(const QString& code) {
    const QByteArray arguments = QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact);
    return kChooseRegion + QStringLiteral(".apply(null, ") + QString::fromUtf8(arguments) +
           QStringLiteral(");");
}

} // namespace

void PageAutomation::chooseRegion(const QString& code) {
    // A box without name and id would match an empty code.
    if (code.isEmpty())
        return;
    // The page's own scripts cannot change what this script sees; the events it
    // fires still reach their handlers.
    page.runJavaScript(chooseRegionScript(code), QWebEngineScript::ApplicationWorld);
}
