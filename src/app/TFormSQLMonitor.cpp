#include "app/TFormSQLMonitor.h"

#include "base/ToSetups.h"
#include "platform/DateiPruefung.h"
#include "platform/FontSubstitution.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSQLMonitor::TFormSQLMonitor(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSQLMonitor"));
    setWindowTitle(QStringLiteral("FormSQLMonitor"));
    setFont(FontSubstitution::font(QStringLiteral("Tahoma"), 8));
    resize(544, 250);

    Memo_ = new QPlainTextEdit(this);
    Memo_->setObjectName(QStringLiteral("Memo_"));
    Memo_->setReadOnly(true);
    Memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_->setFont(FontSubstitution::font(QStringLiteral("Arial"), 8));

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto* leiste = new QHBoxLayout(Panel1);
    const auto box = [&](const char* name, const QString& text, bool an) {
        auto* c = new QCheckBox(text, Panel1);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(an);
        leiste->addWidget(c);
        return c;
    };
    const auto knopf = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        leiste->addWidget(b);
        return b;
    };
    canzeigen = box("canzeigen", QStringLiteral("Anzeigen"), false);
    chintergrund = box("chintergrund", QStringLiteral("Hintergrund"), true);
    btnZeigen = knopf("btnZeigen", QStringLiteral("Zeigen"));
    Button1 = knopf("Button1", QStringLiteral("-"));
    Button2 = knopf("Button2", QStringLiteral("+"));
    Button3 = knopf("Button3", QStringLiteral("Leeren"));
    CheckBoxDatei = box("CheckBoxDatei", QStringLiteral("Datei"), false);
    leiste->addStretch(1);
    for (QPushButton* b : { Button1, Button2 }) {
        QFont f = b->font();
        f.setBold(true);
        f.setPixelSize(24);
        b->setFont(f);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo_, 1);
    layout->addWidget(Panel1);

    connect(btnZeigen, &QPushButton::clicked, this, &TFormSQLMonitor::btnZeigenClick);
    connect(Button1, &QPushButton::clicked, this, &TFormSQLMonitor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSQLMonitor::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormSQLMonitor::Button3Click);
    connect(chintergrund, &QCheckBox::clicked, this, &TFormSQLMonitor::chintergrundClick);
}

TFormSQLMonitor::~TFormSQLMonitor()
{
    if (BaseHooks::traceMonitor() == this)
        BaseHooks::setTraceMonitor(nullptr);
    if (anzeigen())
        schreibeDatei();
    if (FormSQLMonitor == this)
        FormSQLMonitor = nullptr;
}

QString TFormSQLMonitor::Zeitstempel(const QTime& t)
{
    return QStringLiteral("%1:%2:%3:%4").arg(t.hour()).arg(t.minute()).arg(t.second()).arg(t.msec());
}

QString TFormSQLMonitor::DateiName() const
{
    QString ordner = m_logOrdner;
    if (ordner.isEmpty())
        ordner = ToSetups.DirDaten().isEmpty() ? QDir::tempPath() + u'/'
                                               : ToSetups.DirDaten() + QStringLiteral("log/");
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner + QStringLiteral("SQLMonitor.txt");
}

bool TFormSQLMonitor::anzeigen() const
{
    return canzeigen->isChecked();
}

void TFormSQLMonitor::setAnzeigen(bool on)
{
    canzeigen->setChecked(on);
}

void TFormSQLMonitor::prot(const QString& s)
{
    if (!canzeigen->isChecked() || !isVisible())
        return;
    const QString zeile = Zeitstempel(uhr()) + u' ' + s;
    if (chintergrund->isChecked()) {
        sHintergrund += QStringLiteral("\r\n") + zeile;
    } else {
        QTextCursor c(Memo_->document());
        c.movePosition(QTextCursor::Start);
        c.insertText(Memo_->document()->isEmpty() ? zeile : zeile + u'\n');
    }
    if (CheckBoxDatei->isChecked())
        schreibeDatei();
}

void TFormSQLMonitor::btnZeigenClick()
{
    // The buffer starts each line with a line break; the box keeps its lines as they were.
    QString puffer = sHintergrund;
    puffer.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString text = Memo_->toPlainText();
    if (text.isEmpty() && puffer.startsWith(u'\n'))
        puffer.remove(0, 1);
    Memo_->setPlainText(text + puffer);
    sHintergrund.clear();
}

void TFormSQLMonitor::Button1Click()
{
    QFont f = Memo_->font();
    f.setPointSize(std::max(1, f.pointSize() - 2));
    Memo_->setFont(f);
}

void TFormSQLMonitor::Button2Click()
{
    QFont f = Memo_->font();
    f.setPointSize(f.pointSize() + 2);
    Memo_->setFont(f);
}

void TFormSQLMonitor::Button3Click()
{
    Memo_->clear();
}

void TFormSQLMonitor::chintergrundClick()
{
    btnZeigen->setEnabled(chintergrund->isChecked());
    if (!chintergrund->isChecked())
        btnZeigenClick();
}

void TFormSQLMonitor::schreibeDatei()
{
    // The lines may hold SQL with user data: only the owner may read the file.
    const QString name = DateiName();
    QDir().mkpath(QFileInfo(name).absolutePath());
    const auto nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(name);
    if (!DateiPruefung::Hindernis(name).isEmpty()
        || !f.open(QIODevice::WriteOnly | QIODevice::Truncate, nurBesitzer))
        return;
    f.setPermissions(nurBesitzer);
    f.write(Memo_->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toLocal8Bit());
}
