#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Printing Information": printer, disk file or screen, columns and copies for one kind of
// printout. Kept for completeness: no command of the system opens it.
class printerinfo : public BaseWindow
{
public:
    explicit printerinfo(QWidget* parent = nullptr);

    // Presets the dialog for `kind`, shows it modally and returns the choice: path is a file path,
    // "PRINTER", "PRINTER1" (a dot-matrix entry) or "SCREEN"; columns 1..3; copies 0 when cancelled.
    // kind turns from 15 into 16 when the director chose HTML.
    void ptr(qint16& copies, QString& path, qint16& columns, qint16& kind);

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void applyPreset(int kind);
    void destinationChanged();
    void ok();
    void cancel();

    int m_kind = 0;
    QRadioButton* m_printer = nullptr;
    QRadioButton* m_disk = nullptr;
    QRadioButton* m_screen = nullptr;
    QRadioButton* m_cols[4] = {};
    QGroupBox* m_columnFrame = nullptr;
    QLabel* m_copiesLabel = nullptr;
    QLineEdit* m_copies = nullptr;
    QLabel* m_listLabel = nullptr;
    QComboBox* m_list = nullptr;
    QLineEdit* m_path = nullptr;
};
