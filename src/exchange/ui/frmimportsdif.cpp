/*
 * Lets the user pick a meet file, unzip it if needed, and preview or import it. showFolder keeps
 * m_path, the drive box and both lists in step, and the file name is taken from the list's
 * selection when an action starts. Option 6 goes to the HY3 windows through a shared state object,
 * while the other options go to the SDIF importer with a settings record and callbacks for its
 * progress. The conversion factor lives in m_factor and is refreshed from its text box by
 * factorLeft. Settings are restored in load and stored again in exitScreen.
 */
#include "exchange/ui/frmimportsdif.h"

#include "exchange/sdifgrid.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifimportscreen.h"
#include "exchange/ui/frmimporttotal.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Selects the whole factor text when the box gets the focus, so typing replaces it.
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    // The selection waits for the event loop, because the mouse press that brings the focus is
    // handled after this event and would clear it. Passing box as the context drops the call if
    // the box is destroyed first. Returning false lets the box handle the focus event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
};

QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    }
    // The file system root is added even when it is not among the mounted volumes, so the drive
    // list cannot be empty.
    if (!roots.contains(QDir::rootPath()))
        roots << QDir::rootPath();
    roots.sort();
    return roots;
}

QString rootOf(const QString& folder)
{
    const QStorageInfo v(folder);
    return v.isValid() ? v.rootPath() : QDir::rootPath();
}
} // namespace

ImportProgressBox::ImportProgressBox(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(22);
}

void ImportProgressBox::draw(double done, double total, const QString& caption)
{
    m_percent = progressPercent(done, total);
    m_text = progressText(done, total, caption);
    setVisible(true);
    // repaint draws at once, where update would wait for the event loop, which a running import
    // may not return to between two steps.
    repaint();
}

void ImportProgressBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::blue);
    p.drawText(rect(), Qt::AlignCenter, m_text);
    // The clamp keeps the bar inside the box: at 40 percent a box 300 wide gets 120 pixels, and at
    // 130 percent it gets 300.
    const int w = width() * std::clamp(m_percent, 0, 100) / 100;
    // The done part inverts the text and the white under it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Exclusive or with yellow (ffff00) turns white (ffffff) into blue (0000ff) and the blue text
    // into white. The text must therefore be drawn before this fill.
    p.fillRect(QRect(0, 0, w, height()), QColor(0xff, 0xff, 0x00));
}

frmimportsdif::frmimportsdif()
{
    setObjectName(QStringLiteral("frmimportsdif"));
    setWindowTitle(S(sdifscreenmsg::Caption));
    auto* l = new QVBoxLayout(this);

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Import Type"));
    auto* f1 = new QVBoxLayout(Frame1);
    // The empty first entry makes the index equal to the option number that chosenOption returns.
    static const char* const captions[] = {"",
                                           "Import/Preview SD3  Meet Entry Files",
                                           "Import/Preview SD3  Meet Results/Make Meet Time a Seed Time",
                                           "Import/Preview SD3  Roster of Names ONLY",
                                           "Import .HY3 File using HEAT/LANE entries",
                                           "Import a complete meet RESULT",
                                           "Import/Preview an HY3 File"};
    for (int i = 1; i <= 6; ++i) {
        OptImport[i] = ctl::option(Frame1, QStringLiteral("OptImport"), i, S(captions[i]));
        f1->addWidget(OptImport[i]);
    }
    // With any option but 6 the buttons start the SDIF importer, so 4 and 5 stay hidden.
    OptImport[4]->setVisible(false);
    OptImport[5]->setVisible(false);
    l->addWidget(Frame1);

    auto* conv = new QHBoxLayout;
    chkconvert = ctl::checkBox(this, QStringLiteral("chkconvert"), QStringLiteral("Convert imported times"));
    txtfactor = ctl::textBox(this, QStringLiteral("txtfactor"));
    lblfactor = ctl::label(this, QStringLiteral("lblfactor"), QStringLiteral("Conversion Factor:"), txtfactor);
    conv->addWidget(chkconvert);
    conv->addWidget(lblfactor);
    conv->addWidget(txtfactor);
    conv->addStretch(1);
    l->addLayout(conv);

    auto* lists = new QGridLayout;
    Drive1 = ctl::comboBox(this, QStringLiteral("Drive1"));
    Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Drive:"), Drive1);
    Dir1 = ctl::listBox(this, QStringLiteral("Dir1"));
    Label2 = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Double Click Folder:"), Dir1);
    File1 = ctl::listBox(this, QStringLiteral("File1"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Choose a file:"), File1);
    LabelPath = ctl::label(this, QStringLiteral("LabelPath"), QString());
    LabelPath->setWordWrap(true);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Drive1, 1, 0);
    lists->addWidget(Label2, 2, 0);
    lists->addWidget(LabelPath, 3, 0);
    lists->addWidget(Dir1, 4, 0);
    lists->addWidget(Label3, 0, 1);
    lists->addWidget(File1, 1, 1, 4, 1);
    l->addLayout(lists);

    Label5 = ctl::label(this, QStringLiteral("Label5"),
                        QStringLiteral("Choose to VIEW DATA to preview the file you are about to import."));
    Label5->setWordWrap(true);
    l->addWidget(Label5);
    Label4 = ctl::label(this, QStringLiteral("Label4"), S(sdifimportmsg::WaitCaption));
    Label4->setWordWrap(true);
    l->addWidget(Label4);
    PB = new ImportProgressBox(this);
    PB->setObjectName(QStringLiteral("PB"));
    l->addWidget(PB);

    auto* b = new QHBoxLayout;
    b->addWidget(cmdunzip = ctl::button(this, QStringLiteral("cmdunzip"), QStringLiteral("&UnZip")));
    b->addWidget(cmdview = ctl::button(this, QStringLiteral("cmdview"), QStringLiteral("Pre&view Data")));
    b->addWidget(cmdimport = ctl::button(this, QStringLiteral("cmdimport"), QStringLiteral("&Import")));
    b->addWidget(cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Exit")));
    l->addLayout(b);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(CmdDuplicates = ctl::button(this, QStringLiteral("CmdDuplicates"),
                                              QStringLiteral("Check Duplicate Heat/Lane")));
    b2->addWidget(cmdgrid = ctl::button(this, QStringLiteral("cmdgrid"), QStringLiteral("&Print Grid")));
    b2->addStretch(1);
    l->addLayout(b2);

    for (int i = 1; i <= 6; ++i)
        onMouseRelease(OptImport[i], [this] { optionReminder(chosenOption()); });
    // Tied to the mouse release and not to a change of the check mark, because load and
    // convertReleased set the mark themselves and must not raise the question again.
    onMouseRelease(chkconvert, [this] { convertReleased(); });
    // The filter is a child of the box and is destroyed with it.
    txtfactor->installEventFilter(new SelectAllOnFocus(txtfactor));
    onLeaving(txtfactor, [this] { factorLeft(); });
    connect(Drive1, &QComboBox::activated, this, &frmimportsdif::driveChosen);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &frmimportsdif::folderOpened);
    connect(Dir1, &QListWidget::itemActivated, this, &frmimportsdif::folderOpened);
    connect(File1, &QListWidget::itemClicked, this, [this] { fileChosen(); });
    // Catches moves by keyboard too. Both signals may arrive for one click, which does no harm
    // because fileChosen just sets the button from the current selection.
    connect(File1, &QListWidget::currentRowChanged, this, [this] { fileChosen(); });
    connect(cmdunzip, &QPushButton::clicked, this, &frmimportsdif::unzip);
    connect(cmdview, &QPushButton::clicked, this, &frmimportsdif::view);
    connect(cmdimport, &QPushButton::clicked, this, &frmimportsdif::import);
    connect(cmdcancel, &QPushButton::clicked, this, &frmimportsdif::exitScreen);
    connect(CmdDuplicates, &QPushButton::clicked, this, [this] {
        // load shows message boxes, which process events, so the check is held back until the
        // screen is complete.
        if (!m_loading)
            CheckDuplicates();
    });
    connect(cmdgrid, &QPushButton::clicked, this, [this] { printSdifGrid(QDir(m_path).filePath(fileName())); });
}

// Runs in a fixed order: the stored settings are applied first, then the folder is shown, and the
// heat and lane mode comes last so that it can override the restored conversion. m_loading stays
// set throughout.
void frmimportsdif::load()
{
    m_loading = true;
    ListingDestination.clear();
    centerForm();
    setKeyPreview(true);
    Label4->setVisible(false);
    PB->setVisible(false);
    cmdunzip->setEnabled(false);
    cmdgrid->setVisible(GridPrintSwitch() == QLatin1String("Y"));
    const bool heatLane = meetState().HeatLaneEntry != 0;

    const SdifScreenSettings s = loadSdifScreenSettings();
    if (s.convert) {
        chkconvert->setChecked(true);
        lblfactor->setVisible(true);
        txtfactor->setVisible(true);
        txtfactor->setText(s.factorText);
        MsgBox(S(sdifscreenmsg::Converting), vb::Exclamation);
        // The restored factor is the conversion factor at once, as if the box had been left.
        factorLeft();
    } else {
        chkconvert->setChecked(false);
        lblfactor->setVisible(false);
        txtfactor->setVisible(false);
    }
    // The drives must be listed before showFolder is called, because it looks up the folder's
    // drive in this box.
    Drive1->clear();
    Drive1->addItems(driveRoots());
    QString folder = s.folder;
    // Falls back in steps: the stored folder, then the folder this form showed before, then the
    // home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = m_path.isEmpty() ? QDir::homePath() : m_path;
    showFolder(folder);
    OptImport[1]->setChecked(true);
    // Conversion is switched off and locked in this mode, whatever the settings said, and the
    // duplicates button appears instead.
    if (heatLane) {
        chkconvert->setChecked(false);
        chkconvert->setEnabled(false);
        lblfactor->setVisible(false);
        txtfactor->setVisible(false);
        CmdDuplicates->setVisible(true);
        MsgBox(S(sdifscreenmsg::HeatLane), vb::OKOnly + vb::Information + vb::Critical,
               S(sdifscreenmsg::HeatLaneTitle));
    } else {
        chkconvert->setEnabled(true);
        CmdDuplicates->setVisible(false);
    }
    m_loading = false;
}

void frmimportsdif::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

int frmimportsdif::chosenOption() const
{
    for (int i = 1; i <= 6; ++i) {
        if (OptImport[i]->isChecked())
            return i;
    }
    // With no option checked the first one counts.
    return 1;
}

QString frmimportsdif::fileName() const
{
    const QListWidgetItem* item = File1->currentItem();
    // The current item alone is not enough, because Qt can keep a current item that is not
    // selected. Callers take the empty text to mean that no file is chosen.
    return item && item->isSelected() ? item->text() : QString();
}

// A folder that is missing or unreadable is ignored without a message, and m_path and the lists
// keep their last good state.
void frmimportsdif::showFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return;
    // absolutePath also resolves "..", so m_path stays short when the user goes up:
    // /meets/spring/.. is kept as /meets.
    m_path = dir.absolutePath();
    LabelPath->setText(QDir::toNativeSeparators(m_path));
    const int drive = Drive1->findText(rootOf(m_path));
    // Setting the index in code does not emit activated, so driveChosen is not called back from
    // here.
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase));
    fillFiles();
    cmdunzip->setEnabled(false);
}

void frmimportsdif::fillFiles()
{
    File1->clear();
    const QStringList files = QDir(m_path).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files) {
        if (importFileShown(f))
            File1->addItem(f);
    }
    // Leaves no file chosen after a refill, so the user has to pick one before a preview.
    File1->setCurrentRow(-1);
}

void frmimportsdif::driveChosen(int index)
{
    const QString root = Drive1->itemText(index);
    const QDir dir(root);
    if (!dir.exists() || !dir.isReadable()) {
        // The box already shows the new drive at this point, so it is put back to the drive of
        // m_path before the message appears.
        const int back = Drive1->findText(rootOf(m_path));
        if (back >= 0)
            Drive1->setCurrentIndex(back);
        MsgBox(S(sdifscreenmsg::Drive), vb::Exclamation, S(sdifscreenmsg::DriveTitle));
        return;
    }
    showFolder(root);
}

void frmimportsdif::folderOpened(QListWidgetItem* item)
{
    if (!item)
        return;
    // The path is built before the call, because showFolder clears the list and thereby deletes
    // item.
    showFolder(QDir(m_path).filePath(item->text()));
}

void frmimportsdif::fileChosen()
{
    // Looks for the letters anywhere in the name and in either case, so meet.zip enables the
    // button. With no file chosen the name is empty and the button is off.
    cmdunzip->setEnabled(fileName().toUpper().contains(QLatin1String("ZIP")));
}

void frmimportsdif::convertReleased()
{
    // The check mark has already changed when this runs, so an unchecked box means that conversion
    // was just turned off. Turning it on has to be confirmed, with No as the default answer, and
    // No removes the mark again.
    if (!chkconvert->isChecked()) {
        lblfactor->setVisible(false);
        txtfactor->setVisible(false);
        return;
    }
    if (MsgBox(S(sdifscreenmsg::ConvertQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
               S(sdifscreenmsg::ConvertTitle)) == vb::Yes) {
        MsgBox(S(sdifscreenmsg::EnterFactor), vb::Information);
        lblfactor->setVisible(true);
        txtfactor->setVisible(true);
        txtfactor->setFocus();
        chkconvert->setChecked(true);
    } else {
        lblfactor->setVisible(false);
        txtfactor->setVisible(false);
        chkconvert->setChecked(false);
    }
}

void frmimportsdif::factorLeft()
{
    // The text is read into m_factor and then rewritten from it, so the box shows the value that
    // an import will use.
    m_factor = factorValue(txtfactor->text());
    txtfactor->setText(factorShown(m_factor));
}

void frmimportsdif::dobar(double done, double total, const QString& caption)
{
    PB->draw(done, total, caption);
}

void frmimportsdif::unzip()
{
    const QString file = fileName();
    if (file.isEmpty())
        return;
    const QString archive = QDir(m_path).filePath(file);
    QString where = archive;
    // where goes in as the archive's path and comes back as the destination, or empty when none
    // was chosen. The handler is set in registerCommaCommands.
    unziplocation()(where, 1);
    if (!unziplocation().answered()) {
        MsgBox(S(sdifscreenmsg::UnzipWhere) + QStringLiteral(" is not available yet."));
        return;
    }
    // The name is read a second time because the selection may have changed while the chooser was
    // open.
    if (where.isEmpty() || fileName().isEmpty())
        return;
    if (!unzipImportArchive(archive, where))
        return;
    // Lists the folder again, so files that were unzipped into it appear. This also clears the
    // selection.
    fillFiles();
    MsgBox(S(sdifscreenmsg::Ready), vb::Information, S(sdifscreenmsg::ReadyTitle));
}

void frmimportsdif::view()
{
    if (fileName().isEmpty()) {
        MsgBox(S(sdifimportmsg::NoFile), vb::Information, S(sdifimportmsg::NoFileTitle));
        return;
    }
    if (chosenOption() == 6)
        runHy3(true);
    else
        run(true);
}

void frmimportsdif::import()
{
    ListingDestination.clear();
    if (chkconvert->isChecked()) {
        // Reads the box again, so that m_factor matches its text even if the box has not been
        // left. A factor that is not accepted stops the import here, while view goes on without
        // this check.
        factorLeft();
        if (!factorAccepted(true, m_factor)) {
            MsgBox(S(sdifscreenmsg::BadFactor), vb::OKOnly);
            return;
        }
    }
    if (chosenOption() == 6)
        runHy3(false);
    else
        run(false);
}

void frmimportsdif::run(bool preview)
{
    // The importer gets the choices as plain values and reaches the screen through the callbacks
    // alone. These capture this, so they must not be called after the form is gone.
    SdifImportSettings s;
    s.folder = m_path;
    s.file = fileName();
    s.option = chosenOption();
    s.convert = chkconvert->isChecked();
    s.factor = m_factor;
    s.previewMode = preview;
    SdifRunView v;
    v.waitLabel = [this](bool shown, const QString& caption) {
        // An empty caption keeps the text already shown. Events are processed so that the label is
        // drawn before the import goes on.
        if (!caption.isEmpty())
            Label4->setText(caption);
        Label4->setVisible(shown);
        QCoreApplication::processEvents();
    };
    v.progress = [this](double done, double total, const QString& caption) { dobar(done, total, caption); };
    v.hideProgress = [this] { PB->setVisible(false); };
    importer(s, v);
}

frmimportsdif::~frmimportsdif()
{
    // The shared hook may point at this form's m_hy3, so it must be cleared before that member is
    // destroyed. A pointer to another state is left alone.
    if (hy3ScreenHooks().state == &m_hy3)
        hy3ScreenHooks().state = nullptr;
}

void frmimportsdif::runHy3(bool preview)
{
    const bool heatLane = meetState().HeatLaneEntry != 0;
    // In heat and lane mode the user has to confirm first. Any answer but Yes returns before the
    // shared state is touched.
    if (heatLane &&
        MsgBox(S(preview ? sdifscreenmsg::Hy3Preview : sdifscreenmsg::Hy3Import) + QStringLiteral("\r\r") +
                   S(sdifscreenmsg::Hy3Continue),
               vb::YesNo + vb::Question, S(sdifscreenmsg::Hy3ContinueTitle)) != vb::Yes)
        return;
    m_hy3.folder = m_path;
    m_hy3.fileName = fileName();
    m_hy3.previewFlag = preview ? -1 : 0;
    m_hy3.convert = chkconvert->isChecked();
    m_hy3.factor = m_factor;
    m_hy3.problems.clear();
    m_hy3.beep = [] { QApplication::beep(); };
    // Published before the window is opened, which finds its folder, file and factor through this
    // pointer.
    hy3ScreenHooks().state = &m_hy3;
    if (heatLane)
        WindowRegistry::open(QStringLiteral("ImportHY3HEATLANE"), QStringLiteral("The HY3 import by heat and lane"));
    else
        WindowRegistry::open(QStringLiteral("IMPORTHY3BYTIME"), QStringLiteral("The HY3 import"));
    // Read after open returns, so the label shows the caption and visibility that m_hy3 holds by
    // then.
    Label4->setText(m_hy3.label4Caption);
    Label4->setVisible(m_hy3.label4Visible);
    PB->setVisible(false);
}

void frmimportsdif::exitScreen()
{
    // Stored first, while the controls still hold the user's values; the unload comes last.
    storeSdifScreenSettings(chkconvert->isChecked(), txtfactor->text(), m_path);
    if (meetState().HeatLaneEntry != 0)
        CheckDuplicates();
    notifier().checkSyncAthletes();
    unloadWindow();
}

void registerSdifImportWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmimportsdif"), [] { return new frmimportsdif; });
    WindowRegistry::registerFactory(QStringLiteral("FrmImportTotal"), [] { return new FrmImportTotal; });
    // Passes an importer's counts to the totals window, so the importer does not need to know that
    // form.
    importTotals().answer([](const SdifImportCounts& c) {
        form<FrmImportTotal>()->Loader(c.athletes, c.entries, c.relays, c.relayNames, c.teams);
    });
    // "IMPORT/PREVIEW SD3 MEET ENTRIES" of the File menu.
    WindowRegistry::setCommand(QStringLiteral("mnuimport0"), [] { runModal(form<frmimportsdif>()); });
}
