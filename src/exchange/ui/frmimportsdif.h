#pragma once

#include "exchange/hy3import.h"
#include "platform/ui/basewindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

// The import screen's progress bar: the text "Importing <team>  ##%" centred, with the done part
// drawn over it inverting what it covers.
class ImportProgressBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImportProgressBox(QWidget* parent = nullptr);
    void draw(double done, double total, const QString& caption);
    QString text() const { return m_text; }
    int percent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
    int m_percent = 0;
};

// "Import ": picks an SDIF (SD3, CL2) or HY3 file, possibly inside a zip archive, previews or
// imports it, and in a meet entered by heat and lane checks the heats and lanes for clashes.
// For the HY3 readers, which run by name, the window holds the run's choices as properties before
// it starts one: "previewMode" (bool), "filePath", "convert" (bool) and "factor" (float).
class frmimportsdif : public BaseWindow
{
    Q_OBJECT
public:
    frmimportsdif();
    ~frmimportsdif() override;

    // The progress bar (dobar): position, total and the team's name.
    void dobar(double done, double total, const QString& caption);

    QGroupBox* Frame1;
    QRadioButton* OptImport[7] = {}; // 1..6
    QCheckBox* chkconvert;
    QLabel* lblfactor;
    QLineEdit* txtfactor;
    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LabelPath;
    QPushButton* cmdunzip;
    QPushButton* cmdview;
    QPushButton* cmdimport;
    QPushButton* cmdcancel;
    QPushButton* CmdDuplicates;
    QPushButton* cmdgrid;
    QLabel* Label5;
    QLabel* Label4;
    ImportProgressBox* PB;

    // The folder list's path and the chosen file.
    QString folderPath() const { return m_path; }
    QString fileName() const;
    float conversionFactor() const { return m_factor; }

    // The one-club listing of the chosen SD3 file, a procedure no control starts: the caller sets
    // ListingClubCode (four characters, the club part of a team code) and ListingDestination
    // ("SCREEN": the text file <code>.TXT in the meet folder; "PRINTER"; empty: only counted).
    Q_INVOKABLE void specimport();
    QString ListingDestination; // emptied at load and by "&Import"
    QString ListingClubCode;
    QStringList EventLines;     // the listing's event lines (LoadEventLines, titles off)
    qint16 EventLineCount = 0;
    QStringList TeamBlock;      // the club's records of the last listing
    QStringList ListingLines;   // the last listing's lines

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void showFolder(const QString& folder);
    void fillFiles();
    void driveChosen(int index);
    void folderOpened(QListWidgetItem* item);
    void fileChosen();
    void convertReleased();
    void factorLeft();
    void unzip();
    void view();
    void import();
    void run(bool preview);
    void runHy3(bool preview);
    void exitScreen();
    int chosenOption() const;

    QString m_path;
    float m_factor = 0;
    bool m_loading = false;
    // What the HY3 readers run on while the screen is open; the last team and the run count last
    // as long as the screen.
    Hy3ScreenState m_hy3;
};

void registerSdifImportWindows();
