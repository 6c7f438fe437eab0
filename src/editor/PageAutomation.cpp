#include "editor/PageAutomation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// Chooses the region's check box and answers what it did. The click is a plain
// Event, not a MouseEvent: it reaches every click handler of the page, and the
// browser does not toggle the box as it would for a mouse click, so the box stays
// ticked however often it is chosen.
const QString kChooseRegion = QStringLiteral(R"((function (code) {
    if (document.readyState !== 'complete')
        return 'loading';
    var inputs = document.getElementsByTagName('input');
    for (var i = 0; i < inputs.length; ++i) {
        var box = inputs[i];
        if (box.type === 'checkbox' && (box.name === code || box.id === code)) {
            box.style.display = 'none';
            box.checked = true;
            box.dispatchEvent(new Event('click', {bubbles: true, cancelable: true}));
            return 'ticked';
        }
    }
    return 'missing';
}))");

// The script with the code as its argument. The code goes in as an element of a JSON
// array, so that quotes, backslashes and line breaks arrive as the text they are.
QString chooseRegionScript(const QString& code) {
    const QByteArray arguments = QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact);
    return kChooseRegion + QStringLiteral(".apply(null, ") + QString::fromUtf8(arguments) +
           QStringLiteral(");");
}

// The script's answer. No answer at all comes from a page without a document to
// run in, which has not loaded as far as the seller can tell.
PageAutomation::Outcome outcomeOf(const QVariant& answer) {
    const QString text = answer.toString();
    if (text == QLatin1String("ticked"))
        return PageAutomation::Outcome::Ticked;
    if (text == QLatin1String("missing"))
        return PageAutomation::Outcome::NotFound;
    return PageAutomation::Outcome::NotLoaded;
}

} // namespace

void PageAutomation::chooseRegion(const QString& code, Done done) {
    if (!done)
        done = [](Outcome) {};
    const auto answerLater = [this, &done](Outcome outcome) {
        QTimer::singleShot(0, &page, [done, outcome] { done(outcome); });
    };
    // A page that has opened nothing has no document to run a script in, and the
    // script would never answer.
    if (page.url().isEmpty())
        return answerLater(Outcome::NotLoaded);
    // A box without name and id would match an empty code.
    if (code.isEmpty())
        return answerLater(Outcome::NotFound);
    // The page's own scripts cannot change what this script sees; the events it
    // fires still reach their handlers.
    page.runJavaScript(chooseRegionScript(code), QWebEngineScript::ApplicationWorld,
                       [done](const QVariant& reply) { done(outcomeOf(reply)); });
}
