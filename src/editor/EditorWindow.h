#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class EditorWindow;
}

// The shop freight-template editor: the seller pages in a browser beside a list
// of regions with the prices of a courier template or a workbook.
class EditorWindow : public QWidget {
    Q_OBJECT

public:
    explicit EditorWindow(const QString& databasePath, QWidget* parent = nullptr);
    ~EditorWindow() override;

private:
    std::unique_ptr<Ui::EditorWindow> ui;
    QString databasePath;
};
