/*
 * Builds the viewer's main window and runs its frame: the object tree, a stacked page area under
 * one title label, the menus, the Back toolbar and a status-bar clock. The constructor takes
 * injected services or makes its own prompts and settings. It builds the frame and menus before
 * loading options, because the colours and the window placement act on the widgets already built.
 * Pages change only through showPage and goBack, which keep history_ and then call
 * updatePageMenus, so each page menu is offered only for the page of the selected node. Actions
 * run through guard, which sends any failure to reportError to be logged and shown. Closing asks
 * once, saves options and the chart look, then drops tree items, nodes and repository sessions in
 * that order.
 */
#include "viewer/main_window.h"

#include "repository/connection/software_version.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_error.h"
#include "repository/db/engine_driver.h"
#include "repository/passphrase_warning.h"
#include "repository/profile_file.h"
#include "repository/program_folder.h"
#include "viewer/create_schema_page.h"
#include "viewer/connected_repository.h"
#include "viewer/db_registry_page.h"
#include "viewer/failure_text.h"
#include "viewer/main_window.h"
#include "viewer/qt_prompts.h"
#include "viewer/statistic_properties_page.h"
#include "viewer/welcome_page.h"
#include "viewer/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orx {

namespace {

// Formats the colour colourFromText gives as "#" and six zero-padded lowercase hex digits. For
// example, a value of 0xDEEAFE becomes "#deeafe".
QString colourName(const QString& windowsColour, unsigned fallback) {
    return QStringLiteral("#%1").arg(colourFromText(windowsColour, fallback), 6, 16, QLatin1Char('0'));
}

}  // namespace

// With a default Services, every hook is empty, so the other constructor makes the real driver,
// QtPrompts and QSettings itself.
MainWindow::MainWindow(QWidget* parent) : MainWindow(Services{}, parent) {}

// Members initialise in declaration order, and ownPrompts_ and ownSettings_ come before prompts_
// and settings_. That is why the raw pointers can take ownX_.get() here. The owned objects exist
// only when no service was injected.
MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      driver_(services.driver ? services.driver : std::make_shared<const db::EngineDriver>()),
      hooks_(services),
      ownPrompts_(services.prompts ? nullptr : std::make_unique<QtPrompts>()),
      prompts_(services.prompts ? services.prompts : ownPrompts_.get()),
      ownSettings_(services.settings ? nullptr : std::make_unique<QSettings>()),
      settings_(services.settings ? services.settings : ownSettings_.get()),
      profiles_(ProfileFile::defaultPath(), CredentialCipher::installation()),
      errorLog_(ProgramFolder::userFilePath(QStringLiteral("orxerr.log"))) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orrery Enterprise"));
    resize(1100, 740);
    buildFrame();
    buildMenus();

    // Options are loaded only after buildFrame and buildMenus, since applyColours styles pages_
    // and restoreWindowPlacement sizes the finished window.
    options_ = ProgramOptions::load(*settings_);
    restoreWindowPlacement(*settings_, *this);
    profiles_.setLastUsed(options_.lastProfile);
    reloadProfiles();
    applyColours();

    auto* clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, &MainWindow::tickClock);
    // The clock ticks every 1000 ms. The direct tickClock call fills the label at once instead of
    // leaving it blank for the first second.
    clockTimer->start(1000);
    tickClock();
    if (const QString warning = builtInPassphraseWarningOnce(); !warning.isEmpty()) statusBar()->showMessage(warning);

    // The welcome node is made current before showPage. Its history entry then matches the
    // selected item, so updatePageMenus offers the Welcome menu from the start.
    auto* welcome = objects_.create<WelcomeNode>();
    welcomeItem_ = addNode(nullptr, welcome, welcome->text);
    tree_->setCurrentItem(welcomeItem_);
    showPage(welcomePage_, PageKind::Welcome, QStringLiteral("Welcome To Orrery Enterprise"), welcomeItem_);
}

MainWindow::~MainWindow() {
    // Database sessions go with their nodes, before the repository sessions they came from.
    objects_.clear();
    repositories_.clear();
}

void MainWindow::buildFrame() {
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ObjectList"));
    tree_->setHeaderLabel(QStringLiteral("Object List"));
    // Node captions are long ("... - STATSPACK Repository DB. (AWR)"): they scroll rather than lose their end.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A click and an activation (Enter or double-click) both open the node. The event filter
    // installed next does the same for key navigation.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { openNode(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openNode(item); });
    tree_->installEventFilter(this);
    // Each change of selection re-checks the page menus, so moving off the shown page's node hides
    // them at once.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &MainWindow::updatePageMenus);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("PageTitle"));
    pages_ = new QStackedWidget(this);

    welcomePage_ = new LinkPage(QStringLiteral("Welcome To Orrery Enterprise"),
                                QStringLiteral("Orrery Enterprise reads the STATSPACK and AWR history of your Oracle "
                                               "databases, turns it into reports and charts and raises alerts. Start "
                                               "by connecting to an Orrery repository, or create one."),
                                this);
    welcomePage_->addLink(QStringLiteral("Connect To Orrery Repository"),
                          [this] { guard([this] { connectWithDialog(); }); });
    welcomePage_->addLink(QStringLiteral("Create Repository Schema"), [this] { openCreateSchema(); });
    welcomePage_->addLink(QStringLiteral("User's Guide"), [this] { showHelpFile(QStringLiteral("index.html")); });

    awrWelcomePage_ = new LinkPage(QStringLiteral("AWR Connections List"),
                                   QStringLiteral("The databases registered for AWR are listed below this node. Open "
                                                  "one to read its Automatic Workload Repository."),
                                   this);
    awrWelcomePage_->addLink(QStringLiteral("Reinstall Pre-Built AWR Reports To Repository"),
                             [this] { manageReportSets(InstallMode::Load); });
    awrWelcomePage_->addLink(QStringLiteral("Import AWR Reports From XML File"), [this] { importReports(true); });
    awrWelcomePage_->addLink(QStringLiteral("Export AWR Reports By Version To XML File"),
                             [this] { exportReportsByVersion(); });
    awrWelcomePage_->addLink(QStringLiteral("Export Particular AWR Reports To XML File"),
                             [this] { exportChosenReports(true); });
    awrWelcomePage_->addLink(QStringLiteral("Remove AWR Reports From Repository"),
                             [this] { manageReportSets(InstallMode::Remove); });

    emptyPage_ = new QWidget(this);
    helpPage_ = new QTextBrowser(this);
    helpPage_->setOpenExternalLinks(true);
    // The four fixed pages have to be in the stack before showPage can make them current with
    // setCurrentWidget.
    for (QWidget* page : {static_cast<QWidget*>(welcomePage_), static_cast<QWidget*>(awrWelcomePage_), emptyPage_,
                          static_cast<QWidget*>(helpPage_)})
        pages_->addWidget(page);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(title_);
    rightLayout->addWidget(pages_, 1);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("MainSplitter"));
    splitter->addWidget(tree_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The sizes 380 and 720 split the initial 1100-pixel width. Every move of the splitter saves
    // the options right away, keeping the tree width.
    splitter->setSizes({380, 720});
    connect(splitter, &QSplitter::splitterMoved, this, &MainWindow::saveOptions);
    setCentralWidget(splitter);

    clock_ = new QLabel(this);
    statusBar()->addPermanentWidget(clock_);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connectionMenu_ = file->addMenu(QStringLiteral("Connect To Orrery Repository"));
    disconnect_ =
        file->addAction(QStringLiteral("Disconnect"), this, [this] { guard([this] { disconnectSelected(false); }); });
    // Disconnect stays disabled until updatePageMenus finds a repository for the selected node.
    disconnect_->setEnabled(false);
    file->addAction(QStringLiteral("Create Repository Schema"), this, &MainWindow::openCreateSchema);
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);

    navigationMenu_ = menuBar()->addMenu(QStringLiteral("&Navigation"));
    back_ = navigationMenu_->addAction(QStringLiteral("Back"), this, &MainWindow::goBack);
    navigationMenu_->addSeparator();

    auto* toolbar = addToolBar(QStringLiteral("Navigation"));
    toolbar->setObjectName(QStringLiteral("NavigationBar"));
    toolbar->addAction(back_);

    QMenu* welcomeMenu = menuBar()->addMenu(QStringLiteral("&Welcome"));
    welcomeMenu->addAction(QStringLiteral("Connect To Orrery Repository"), this,
                           [this] { guard([this] { connectWithDialog(); }); });
    welcomeMenu->addAction(QStringLiteral("Create Repository Schema"), this, &MainWindow::openCreateSchema);
    QMenu* configure = menuBar()->addMenu(QStringLiteral("Configure Databases"));
    configure->addAction(QStringLiteral("New"), this, [this] {
        // This does nothing when the selected node belongs to no repository.
        if (ConnectedRepository* repository = repositoryOf(tree_->currentItem())) repository->page->newDatabase();
    });
    QMenu* setup = menuBar()->addMenu(QStringLiteral("Setup Repository"));
    setup->addAction(QStringLiteral("Disconnect Orrery Enterprise Repository"), this,
                     [this] { guard([this] { disconnectSelected(true); }); });
    setup->addAction(QStringLiteral("Reinstall Pre-Built Orrery Reports"), this,
                     [this] { manageReportSets(InstallMode::Load); });
    setup->addAction(QStringLiteral("Remove Orrery Reports From Repository"), this,
                     [this] { manageReportSets(InstallMode::Remove); });
    setup->addAction(QStringLiteral("Remove Orrery Repository From Database"), this, [this] {
        if (ConnectedRepository* repository = repositoryOf(tree_->currentItem()))
            guard([this, repository] { removeRepository(*repository); });
    });
    QMenu* awr = menuBar()->addMenu(QStringLiteral("&AWR"));
    awr->addAction(QStringLiteral("Reinstall Pre-Built AWR Reports To Repository"), this,
                   [this] { manageReportSets(InstallMode::Load); });
    awr->addAction(QStringLiteral("Remove AWR Reports From Repository"), this,
                   [this] { manageReportSets(InstallMode::Remove); });
    // The exchange actions go into Setup and AWR before pageMenus_ is filled. updatePageMenus
    // enables or disables every action a listed menu holds, so these actions follow their menu
    // too.
    addExchangeActions(setup, awr);
    // Each menu is paired with the page kinds it is offered on. Configure Databases and Setup
    // Repository appear only on a DatabaseList page, AWR only on AwrWelcome.
    pageMenus_ = {{welcomeMenu, {PageKind::Welcome}},
                  {configure, {PageKind::DatabaseList}},
                  {setup, {PageKind::DatabaseList}},
                  {awr, {PageKind::AwrWelcome}}};
    QMenu* tools = buildStatspackToolsMenu();
    addStatspackAdministrationActions(tools);
    addStatspackRemovalActions(tools);
    addTransferActions(tools);
    addAnalyzerAction(tools);
    buildAwrToolsMenu();
    addSavedItemPages();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contextHelp = help->addAction(QStringLiteral("Context Help"), this, &MainWindow::showContextHelp);
    // The platform's standard help key opens the help page for the current page kind.
    contextHelp->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("User's Guide"), this, [this] { showHelpFile(QStringLiteral("index.html")); });
}

void MainWindow::applyColours() {
    const QString back = colourName(options_.backColor, 0xDEEAFE);
    const QString group = colourName(options_.groupColor, 0xAAB7F4);
    pages_->setStyleSheet(QStringLiteral("QStackedWidget > QWidget { background: %1; }").arg(back));
    // Plain QWidget pages paint a style-sheet background only with WA_StyledBackground. The loop
    // sets it on the pages the stack holds now.
    for (int i = 0; i < pages_->count(); ++i) pages_->widget(i)->setAttribute(Qt::WA_StyledBackground);
    // One group colour fills group box borders and titles, header sections and the page title
    // label, each with white text.
    setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid %1; margin-top: 14px; }"
                       "QGroupBox::title { subcontrol-origin: margin; background: %1; color: white; padding: 1px 6px; }"
                       "QHeaderView::section { background: %1; color: white; }"
                       "QLabel#PageTitle { background: %1; color: white; font-weight: bold; padding: 4px; }")
            .arg(group));
}

void MainWindow::tickClock() { clock_->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); }

QString MainWindow::pageTitle() const { return title_->text(); }

void MainWindow::showPage(QWidget* page, PageKind kind, const QString& title, QTreeWidgetItem* node) {
    // When history_ does not take the new state, the displayed page, title and menus stay as they
    // were.
    if (!history_.show({page, node, title, kind})) return;
    pages_->setCurrentWidget(page);
    title_->setText(title);
    updatePageMenus();
}

void MainWindow::goBack() {
    if (!history_.back()) return;
    const PageState& state = history_.current();
    pages_->setCurrentWidget(state.page);
    title_->setText(state.title);
    // A help page may have been recorded with no node. In that case the tree selection is left
    // alone.
    if (state.node) tree_->setCurrentItem(state.node);
    updatePageMenus();
}

// A page's menus act on the node selected in the tree, so they are offered only while the page
// shown is the selected node's: a selection that moved on (a refused database, a node not opened
// yet) hides them instead of letting them act on another repository's page.
void MainWindow::updatePageMenus() {
    const PageState& shown = history_.current();
    QTreeWidgetItem* selected = tree_->currentItem();
    // A mismatch maps to PageKind::Other, which no pageMenus_ entry lists, so every page menu is
    // hidden. For example, a DatabaseList page shown for one repository while another node is
    // selected hides Configure Databases and Setup Repository.
    const PageKind kind = shown.node == selected ? shown.kind : PageKind::Other;
    for (const auto& [menu, kinds] : pageMenus_) {
        const bool offered = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        menu->menuAction()->setVisible(offered);
        for (QAction* action : menu->actions()) action->setEnabled(offered);
    }
    disconnect_->setEnabled(repositoryOf(selected) != nullptr);
    back_->setEnabled(history_.canGoBack());
}

void MainWindow::showContextHelp() { showHelpFile(contextHelpFile(history_.current().kind)); }

void MainWindow::showHelpFile(const QString& name) {
    // Help files are read from the "Help" folder of the program folder. A missing file gives a
    // warning, and the current page stays.
    const QString path = QDir(ProgramFolder::filePath(QStringLiteral("Help"))).filePath(name);
    if (!QFile::exists(path)) {
        prompts_->message(QStringLiteral("Unable to find file ") + path, PromptKind::Warning);
        return;
    }
    helpPage_->setSource(QUrl::fromLocalFile(path));
    // The title comes from the HTML document's title and falls back to the file name. The page is
    // recorded under the selected tree node.
    showPage(helpPage_, PageKind::Help, helpPage_->documentTitle().isEmpty() ? name : helpPage_->documentTitle(),
             tree_->currentItem());
}

void MainWindow::openCreateSchema() {
    // The schema window is a separate window owned by this one. When it hands back a connect
    // string, that string is kept in pendingConnectString_ and the connect dialog opens under
    // guard.
    auto* window = new CreateSchemaPage(
        driver_, *prompts_,
        QDir(ProgramFolder::filePath(QStringLiteral("SQL"))).filePath(QStringLiteral("ORXUser.sql")),
        [this](const QString& pending) {
            pendingConnectString_ = pending;
            guard([this] { connectWithDialog(); });
        },
        [this](const QString& message) { reportError(message); }, this);
    // Centres the new window over the main window.
    window->move(geometry().center() - window->rect().center());
    window->show();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // std::exchange makes the rest run on the first show only; later shows, such as after a
    // restore, return here.
    if (std::exchange(shown_, true)) return;
    navigationMenu_->addAction(QStringLiteral("Welcome To Orrery Enterprise"), this,
                               [this] { openNode(welcomeItem_); });
    auto* splitter = qobject_cast<QSplitter*>(centralWidget());
    // The stored tree width is applied only once the window has its real width. For example, sp[0]
    // = 300 with width 1100 gives sizes 300 and 800. A value of 0 or less keeps the built-in
    // split.
    if (options_.sp[0] > 0) splitter->setSizes({options_.sp[0], width() - options_.sp[0]});
    // The zero-delay timer lets the guide start after the window has appeared, not inside the show
    // event.
    if (options_.showInstallWin) QTimer::singleShot(0, this, &MainWindow::firstStartGuide);
}

// A saved profile means a repository already exists (the demo makes one and saves its profile):
// it is offered instead of a new repository schema.
void MainWindow::firstStartGuide() {
    // The flag is cleared and saved before anything else, so the guide does not come back on the
    // next start even if connecting fails.
    options_.showInstallWin = false;
    saveOptions();
    showHelpFile(QStringLiteral("install.html"));
    const QList<ConnectionProfile>& saved = profiles_.profiles();
    if (saved.isEmpty()) return openCreateSchema();
    // When the last-used index is out of range, the first saved profile is offered.
    const ConnectionProfile profile = saved.value(profiles_.lastUsed(), saved.front());
    if (prompts_->confirm(QStringLiteral("A saved connection profile, ") + profile.caption() +
                          QStringLiteral(", was found. Connect to that Orrery repository now?")))
        guard([this, &profile] { connectWithDialog(&profile); });
}

void MainWindow::reportError(const QString& message) {
    // The message box appears only when errorLog_.write returns true.
    if (errorLog_.write(message)) prompts_->message(message, PromptKind::Error);
}

void MainWindow::guard(const std::function<void()>& action) {
    // failureOf gives the failure text of action, or nothing when it succeeded.
    if (const auto failure = failureOf(action)) reportError(*failure);
}

// Written as soon as something changes, so that a crash or a killed session loses nothing.
void MainWindow::saveOptions() {
    options_.lastProfile = profiles_.lastUsed();
    // The width is taken only while the tree is visible, so a hidden tree does not overwrite the
    // stored width.
    if (tree_->isVisible()) options_.sp[0] = tree_->width();
    options_.save(*settings_);
    saveWindowPlacement(*settings_, *this);
}

// Once confirmed, a later close does not ask again.
bool MainWindow::confirmExit() { return exitConfirmed_ || prompts_->confirm(QStringLiteral("Exit application?")); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!confirmExit()) {
        // Ignoring the event keeps the window open with nothing saved or cleared.
        event->ignore();
        return;
    }
    exitConfirmed_ = true;
    saveOptions();
    saveChartLook();
    // The tree items go first, then the nodes with their database sessions, then the repository
    // sessions those came from, matching the destructor's order.
    tree_->clear();
    objects_.clear();
    repositories_.clear();
    event->accept();
}

}  // namespace orx
