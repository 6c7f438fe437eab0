#pragma once

#include "TestDatabase.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"

#include <QList>
#include <QString>
#include <QTest>
#include <functional>
#include <utility>

// The store's operations as a table, for the failure cases that every backend of
// the store must meet alike.
namespace storeops {

inline const QString kTemplate = QStringLiteral("汇通快递");

// Three rows with IDs 1 to 3: 南京, 上海, 北京.
inline QList<QStringList> threeRows() {
    return {templateRow(QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("8"),
                        QStringLiteral("5")),
            templateRow(QStringLiteral("2"), QStringLiteral("上海"), QStringLiteral("9"),
                        QStringLiteral("6")),
            templateRow(QStringLiteral("3"), QStringLiteral("北京"), QStringLiteral("10"),
                        QStringLiteral("7"))};
}

using Operation = std::function<void(const TemplateStore&)>;

// Every operation of the store, each named, on the template kTemplate.
inline QList<std::pair<QString, Operation>> operations() {
    const QList<int> contact{layout::kContact};
    return {
        {QStringLiteral("templateNames"), [](const TemplateStore& s) { s.templateNames(); }},
        {QStringLiteral("readTable"), [](const TemplateStore& s) { s.readTable(kTemplate); }},
        {QStringLiteral("readLayoutRows"),
         [](const TemplateStore& s) { s.readLayoutRows(kTemplate); }},
        {QStringLiteral("appendRow"),
         [](const TemplateStore& s) { s.appendRow(kTemplate, QStringList(41)); }},
        {QStringLiteral("updateRow"),
         [contact](const TemplateStore& s) { s.updateRow(kTemplate, 1, contact, {{}}); }},
        {QStringLiteral("updateEveryRow"),
         [contact](const TemplateStore& s) { s.updateEveryRow(kTemplate, contact, {{}}); }},
        {QStringLiteral("deleteRow"), [](const TemplateStore& s) { s.deleteRow(kTemplate, 1); }},
        {QStringLiteral("renameTemplate"),
         [](const TemplateStore& s) { s.renameTemplate(kTemplate, QStringLiteral("新名")); }},
    };
}

// Names and values with quotes are data, never part of the statement: the template
// `name`, holding one row whose 地区 is `value`, takes `value` as contact too.
inline void checkQuotesStoredAsTyped(const TemplateStore& store, const QString& name,
                                     const QString& value) {
    QCOMPARE(store.templateNames(), QStringList{name});
    store.updateRow(name, store.readTable(name).rows.value(0).rowId, {layout::kContact}, {value});
    const QStringList row = store.readLayoutRows(name).value(0);
    QCOMPARE(row[layout::kRegion], value);
    QCOMPARE(row[layout::kContact], value);
}

// The columns of a failure table: the operation's name, the state the store is in
// (an enum of the test), the text it must fail with, a part of the reason in the
// seller's words and a part of the database's own text (empty: none).
inline void addFailureColumns() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");
}

// Checks a failure against the row of a failure table.
inline void checkFailure(const StorageError& failure, const QString& text, const QString& reason,
                         const QString& detail) {
    QCOMPARE(failure.message(), text);
    QVERIFY2(failure.reason().contains(reason), qPrintable(failure.reason()));
    QVERIFY2(detail.isEmpty() ? failure.detail().isEmpty() : failure.detail().contains(detail),
             qPrintable(failure.detail()));
}

// The operation of that name.
inline Operation operation(const QString& name) {
    for (const auto& [entry, run] : operations())
        if (entry == name)
            return run;
    qFatal("no operation %s", qPrintable(name));
}

// The text an operation fails with when its statement is refused.
inline QString refusalText(const QString& operation) {
    if (operation.startsWith(QLatin1String("read")))
        return texts::kQueryFailed;
    if (operation == QLatin1String("appendRow"))
        return texts::kSaveFailedDuplicate;
    if (operation == QLatin1String("deleteRow"))
        return texts::kDeleteFailed;
    return texts::kChangeFailed;
}

// The failure an operation must end with; the test fails when it succeeds.
inline StorageError failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const StorageError& failure) {
        return failure;
    }
    QTest::qFail("the operation succeeded", __FILE__, __LINE__);
    return StorageError({});
}

} // namespace storeops
