#include "favform.h"

#include "dialogs/dialogservice.h"
#include "widgets/colourscheme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int ClientWidth = 536;
constexpr int ClientHeight = 354;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFixedSize(85, 25);
    applyButtonTheme(button);
    return button;
}

QString scriptQuestion(const Favourite &link)
{
    return QStringLiteral("The favourite \"%1\" runs a script instead of opening a page:\n%2\n\n"
                          "Use it as the link anyway?")
        .arg(link.title, link.address.left(200));
}

} // namespace

FavForm::FavForm(FavouriteTree tree, DialogService *dialogs, QWidget *parent)
    : QDialog(parent)
    , m_tree(std::move(tree))
    , m_dialogs(dialogs)
    , m_folder(new QLabel(this))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("Fav_Form"));
    setWindowTitle(QStringLiteral("Favorites"));
    setFixedSize(ClientWidth, ClientHeight);

    m_folder->setObjectName(QStringLiteral("LabelFolder"));
    m_folder->setTextFormat(Qt::PlainText);
    m_list->setObjectName(QStringLiteral("FavoritesListView1"));
    m_list->setUniformItemSizes(true);
    auto *problems = new QLabel(m_tree.problems.join(u'\n'), this);
    problems->setObjectName(QStringLiteral("LabelProblems"));
    problems->setWordWrap(true);
    problems->setTextFormat(Qt::PlainText);
    problems->setVisible(!m_tree.problems.isEmpty());
    QPushButton *levelUp = makeButton(this, "BtnlevelUp", QStringLiteral("Level Up"));
    QPushButton *close = makeButton(this, "BtnClose", QStringLiteral("Close"));
    auto *product = new QLabel(QStringLiteral("Tessaly 1.2 Orvandel"), this);
    product->setObjectName(QStringLiteral("LL_Label9"));
    product->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(levelUp);
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(product);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_folder);
    layout->addWidget(m_list, 1);
    layout->addWidget(problems);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { FavoritesListView1DoubleClick(m_list->row(item)); });
    // Return does what a double-click does; a single click only selects, whatever the style.
    auto *enter
        = new QShortcut(QKeySequence(Qt::Key_Return), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this,
        [this] { FavoritesListView1DoubleClick(m_list->currentRow()); });
    connect(levelUp, &QPushButton::clicked, this, &FavForm::BtnlevelUpClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    ApplyColourScheme(this);
    showEntries();
}

QStringList FavForm::currentPath() const
{
    QStringList titles;
    const QList<Favourite> *entries = &m_tree.folders;
    for (int row : m_path) {
        titles.append(entries->at(row).title);
        entries = &entries->at(row).children;
    }
    return titles;
}

void FavForm::FavoritesListView1DoubleClick(int row)
{
    const QList<Favourite> &entries = currentEntries();
    if (row < 0 || row >= entries.size())
        return;
    if (!entries[row].isFolder) {
        FavoritesListView1URLSelected(entries[row]);
        return;
    }
    m_path.append(row);
    showEntries();
}

void FavForm::FavoritesListView1URLSelected(const Favourite &link)
{
    if (isScriptAddress(link.address) && !m_dialogs->question(scriptQuestion(link)))
        return;
    m_chosenAddress = linkFieldText(link.address);
    accept();
}

void FavForm::BtnlevelUpClick()
{
    if (m_path.isEmpty()) {
        QApplication::beep();
        return;
    }
    m_path.removeLast();
    showEntries();
}

const QList<Favourite> &FavForm::currentEntries() const
{
    const QList<Favourite> *entries = &m_tree.folders;
    for (int row : m_path)
        entries = &entries->at(row).children;
    return *entries;
}

void FavForm::showEntries()
{
    const QStringList path = currentPath();
    m_folder->setText(
        path.isEmpty() ? QStringLiteral("Favorites") : path.join(QStringLiteral(" \u203a ")));
    m_list->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon linkIcon = style()->standardIcon(QStyle::SP_FileLinkIcon);
    for (const Favourite &entry : currentEntries()) {
        auto *item = new QListWidgetItem(entry.isFolder ? folderIcon : linkIcon,
            entry.title.isEmpty() ? entry.address : entry.title, m_list);
        // A tooltip would read markup in the address as rich text.
        item->setToolTip(entry.isFolder ? QString() : Qt::convertFromPlainText(entry.address));
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

} // namespace tessaly
