#include "browse/TpzSuchPanel.h"

#include "base/GlobaleHelfer.h"
#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TpzBrow.h"
#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbBase.h"
#include "ui/TpzEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The term with umlauts and sharp s spelt out, the way names are often stored.
QString faltUmlaute(const QString& t)
{
    QString r = t;
    static const std::pair<const char16_t*, const char*> ersatz[] = {
        { u"ä", "AE" },
        { u"ö", "OE" },
        { u"ü", "UE" },
        { u"ß", "SS" },
        { u"Ä", "AE" },
        { u"Ö", "OE" },
        { u"Ü", "UE" },
    };
    for (const auto& [was, durch] : ersatz)
        r.replace(QString::fromUtf16(was), QLatin1String(durch));
    return r;
}

QString neuerParam(TpzSuchPanel::Params& params, const QString& wert)
{
    const QString name = QStringLiteral(":such") + QString::number(params.size() + 1);
    params.emplace_back(name, wert);
    return name;
}

} // namespace

TpzSuchPanel::TpzSuchPanel(QWidget* aowner)
    : TpzPaintPanel(aowner)
{
    setObjectName(QStringLiteral("pzSuchPanel"));
    BevelOuter = bvNone;
    BevelInner = bvNone;
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 4, 0, 0);
    haupt->setSpacing(4);

    paneleingabe = new TpzPaintPanel(this);
    paneleingabe->setObjectName(QStringLiteral("paneleingabe"));
    paneleingabe->BevelOuter = bvNone;
    auto* zeile = new QHBoxLayout(paneleingabe);
    zeile->setContentsMargins(10, 2, 10, 2);
    zeile->setSpacing(5);
    imgsuche = new QToolButton(paneleingabe);
    imgsuche->setObjectName(QStringLiteral("imgsuche"));
    imgsuche->setText(QStringLiteral("⌕"));
    imgsuche->setAutoRaise(true);
    imgsuche->setFocusPolicy(Qt::NoFocus);
    connect(imgsuche, &QToolButton::clicked, this, [this] { OnbtnsucheClick(imgsuche); });
    zeile->addWidget(imgsuche);
    esuche = new TpzEdit(paneleingabe);
    esuche->setObjectName(QStringLiteral("esuche"));
    esuche->setFrame(false);
    esuche->installEventFilter(this);
    connect(esuche, &QLineEdit::textChanged, this, [this] { OnesucheChange(); });
    zeile->addWidget(esuche, 1);
    pnur = new QWidget(paneleingabe);
    pnur->setObjectName(QStringLiteral("pnur"));
    auto* nur = new QHBoxLayout(pnur);
    nur->setContentsMargins(10, 0, 0, 0);
    CheckBoxNur = new QCheckBox(pnur);
    CheckBoxNur->setObjectName(QStringLiteral("CheckBoxNur"));
    CheckBoxNur->setToolTip(Uebersetze(QStringLiteral("Nur Suche entsprechend der aktuellen Sortierung")));
    connect(CheckBoxNur, &QCheckBox::clicked, this, [this] { OnCheckBoxNurClick(); });
    nur->addWidget(CheckBoxNur);
    pnur->hide();
    zeile->addWidget(pnur);
    btnreset = new QToolButton(paneleingabe);
    btnreset->setObjectName(QStringLiteral("btnreset"));
    btnreset->setText(QStringLiteral("✕"));
    btnreset->setAutoRaise(true);
    btnreset->setFocusPolicy(Qt::NoFocus);
    connect(btnreset, &QToolButton::clicked, this, [this] { OnbtnresetClick(); });
    zeile->addWidget(btnreset);
    haupt->addWidget(paneleingabe);

    zeilefrueher = new QWidget(this);
    zeilefrueher->setObjectName(QStringLiteral("zeilefrueher"));
    auto* frueher = new QHBoxLayout(zeilefrueher);
    frueher->setContentsMargins(10, 0, 10, 0);
    frueher->setSpacing(10);
    frueher->addStretch();
    zeilefrueher->hide();
    haupt->addWidget(zeilefrueher);
}

TpzSuchPanel::~TpzSuchPanel() = default;

void TpzSuchPanel::InitSuche(const QString& etexthint_, QWidget* hauptpanel_, int heightprozent_,
    std::function<void(QObject*)> DoOnBtnSuche_, int anzfrueher_, int browid_, bool MitListe_, TpzBrow* brow)
{
    DoOnBtnSuche = std::move(DoOnBtnSuche_);
    anzfrueher = std::clamp(anzfrueher_, 0, MaxFrueher);
    browid = browid_;
    heightprozent = heightprozent_;
    hauptpanel = hauptpanel_;
    if (brow)
        brow->ExternSuchpanel = this;
    Brow = brow;
    etexthint = etexthint_;
    esuche->setPlaceholderText(etexthint);
    MitListe = MitListe_;
    if (hauptpanel && heightprozent > 0)
        setMinimumHeight(qRound(heightprozent * hauptpanel->height() / 100.0));
    if (!ToSetups.getWeitere()->letzteSuchbegriffe_speichern() && browid > 0)
        ToStrings.SchreibeRegistryString(TpzBrow::RegistryKey, FrueherName(browid), QString(), 0);
    if (!MitListe && !timersuche) {
        timersuche = new QTimer(this);
        timersuche->setSingleShot(true);
        timersuche->setInterval(Brow ? 2000 : 100);
        connect(timersuche, &QTimer::timeout, this, [this] { DoOnTimersuche(); });
    }
    if (anzfrueher > 0) {
        auto* zeile = static_cast<QHBoxLayout*>(zeilefrueher->layout());
        for (int i = 0; i <= anzfrueher; ++i) {
            if (lfrueher[size_t(i)])
                continue;
            auto* l = new QLabel(zeilefrueher);
            l->setTextFormat(Qt::PlainText); // a term is shown as typed, never as markup
            l->setObjectName(QStringLiteral("lfrueher") + QString::number(i));
            if (i > 0) {
                QFont f = l->font();
                f.setUnderline(true);
                l->setFont(f);
                l->setCursor(Qt::PointingHandCursor);
                l->installEventFilter(this);
            }
            zeile->insertWidget(i, l);
            lfrueher[size_t(i)] = l;
        }
        if (!TimerlFrueher) {
            TimerlFrueher = new QTimer(this);
            TimerlFrueher->setSingleShot(true);
            TimerlFrueher->setInterval(5000);
            connect(TimerlFrueher, &QTimer::timeout, this, [this] {
                TimerlFrueher->stop();
                AktualisiereLetzteSuche();
            });
        }
        AktualisiereLetzteSuche();
    }
    if (hauptpanel && !ListBoxSuche) {
        ListBoxSuche = new QListWidget(hauptpanel);
        ListBoxSuche->setObjectName(QStringLiteral("ListBoxSuche"));
        ListBoxSuche->hide();
        ListBoxSuche->installEventFilter(this);
        connect(ListBoxSuche, &QListWidget::itemClicked, this, [this] { waehleVorschlag(true); });
    }
    ResetLetzteSucheSichtbar();
}

void TpzSuchPanel::AnpassungMaxMin()
{
    if (!Brow)
        return;
    minimiert = Brow->browmax;
    if (minimiert) {
        setFixedHeight(esuche->sizeHint().height() + 4);
        zeilefrueher->hide();
    } else {
        setMinimumHeight(
            hauptpanel && heightprozent > 0 ? qRound(heightprozent * hauptpanel->height() / 100.0) : 0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        ResetLetzteSucheSichtbar();
    }
    updateGeometry();
}

void TpzSuchPanel::AddBegriff(const QString& begriff)
{
    if (begriff.isEmpty())
        return;
    auto kleiner = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    auto it = std::lower_bound(tsallebegriffe.begin(), tsallebegriffe.end(), begriff, kleiner);
    if (it != tsallebegriffe.end() && it->compare(begriff, Qt::CaseInsensitive) == 0)
        return;
    tsallebegriffe.insert(it, begriff);
}

QStringList TpzSuchPanel::Vorschlaege(const QStringList& alle, const QString& text)
{
    QStringList r;
    const QString t = ToStrings.AnsiUpperCase(text);
    auto passt = [&](const QString& e) { return ToStrings.AnsiUpperCase(e).contains(t); };
    auto kleiner = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto ab = std::lower_bound(alle.begin(), alle.end(), text, kleiner);
    for (auto it = ab; it != alle.end() && r.size() < 20 && passt(*it); ++it)
        r << *it;
    for (const QString& e : alle) {
        if (r.size() >= 20)
            break;
        if (passt(e) && !r.contains(e))
            r << e;
    }
    return r;
}

void TpzSuchPanel::zeigeVorschlaege()
{
    if (!ListBoxSuche || !hauptpanel)
        return;
    const QStringList v
        = esuche->text().isEmpty() ? QStringList() : Vorschlaege(tsallebegriffe, esuche->text());
    ListBoxSuche->clear();
    if (v.isEmpty()) {
        ListBoxSuche->hide();
        return;
    }
    ListBoxSuche->addItems(v);
    // Directly below the input row, as wide as it.
    const QPoint links = paneleingabe->mapTo(hauptpanel, QPoint(0, paneleingabe->height()));
    const int zeile = ListBoxSuche->sizeHintForRow(0) > 0 ? ListBoxSuche->sizeHintForRow(0) : 13;
    const int hoehe
        = std::min<int>((int(v.size()) + 1) * zeile, qRound((hauptpanel->height() - links.y()) * 3 / 4.0));
    ListBoxSuche->setGeometry(links.x(), links.y(), paneleingabe->width(), std::max(zeile, hoehe));
    ListBoxSuche->show();
    ListBoxSuche->raise();
}

void TpzSuchPanel::waehleVorschlag(bool perMaus)
{
    if (!ListBoxSuche || !ListBoxSuche->currentItem())
        return;
    suchbegriff = ListBoxSuche->currentItem()->text();
    ListBoxSuche->hide();
    if (perMaus) {
        {
            const QSignalBlocker b(esuche);
            esuche->setText(suchbegriff);
        }
        OnbtnsucheClick(esuche);
    } else {
        rufeSuche(this);
        AktualisiereLetzteSuche();
    }
}

QString TpzSuchPanel::GetEingabe() const
{
    return esuche->text();
}

void TpzSuchPanel::SetEingabe(const QString& s)
{
    esuche->setText(s);
}

void TpzSuchPanel::DoSuche()
{
    OnbtnsucheClick(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Condition builders

bool TpzSuchPanel::spalteOk(const QString& Feld) const
{
    if (Feld.isEmpty())
        return false;
    if (IstSpalte)
        return IstSpalte(Feld);
    TdbTreiber* h = Brow && Brow->dbFeld ? Brow->dbFeld->getDB() : nullptr;
    TSqLiteDriver* d = h ? h->SqLiteTreiber : nullptr;
    return d && d->getFelder().position(Feld) > 0;
}

QString TpzSuchPanel::einzelBedingung(Art art, const QString& feld, const QString& term, Params& params) const
{
    switch (art) {
    case Art::BeginntMit: {
        // Half-open: every key that begins with the term, umlauts and accents after it included.
        const QString unten = u'(' + feld + QStringLiteral(" >= ") + neuerParam(params, term) + u')';
        const QString ueber = SqlText::naechsterPraefix(term);
        if (ueber.isEmpty())
            return u'(' + unten + u')';
        return QStringLiteral("(") + unten + QStringLiteral(" AND (") + feld + QStringLiteral(" < ")
            + neuerParam(params, ueber) + QStringLiteral("))");
    }
    case Art::Enthaelt:
        return u'(' + feld + QStringLiteral(" like ")
            + neuerParam(params, u'%' + SqlText::likeMaskiert(term) + u'%') + QStringLiteral(" ESCAPE '\\')");
    case Art::Gleich:
        return u'(' + feld + QStringLiteral(" = ") + neuerParam(params, term) + u')';
    }
    return QString();
}

QString TpzSuchPanel::bedingung(
    Art art, const QString& Feld, const QString& teilbegriff, Params& params) const
{
    if (!spalteOk(Feld)) {
        Protokoll(QStringLiteral("TpzSuchPanel: kein Feld der Tabelle: ") + Feld);
        return QStringLiteral("(1 = 0)");
    }
    const QString feld = SqlText::ident(Feld);
    const QString term = ToStrings.AnsiUpperCase(teilbegriff.isEmpty() ? suchbegriff : teilbegriff);
    const QString erste = einzelBedingung(art, feld, term, params);
    const QString gefaltet = faltUmlaute(term);
    if (gefaltet == term)
        return erste;
    return u'(' + erste + QStringLiteral(" OR ") + einzelBedingung(art, feld, gefaltet, params) + u')';
}

QString TpzSuchPanel::SQL_BeginntMit(const QString& Feld, const QString& teilbegriff, Params& params) const
{
    return bedingung(Art::BeginntMit, Feld, teilbegriff, params);
}

QString TpzSuchPanel::SQL_Enthaelt(const QString& Feld, const QString& teilbegriff, Params& params) const
{
    return bedingung(Art::Enthaelt, Feld, teilbegriff, params);
}

QString TpzSuchPanel::SQL_Gleich(const QString& Feld, const QString& teilbegriff, Params& params) const
{
    return bedingung(Art::Gleich, Feld, teilbegriff, params);
}

QString TpzSuchPanel::SQL_NichtLeer(const QString& Feld) const
{
    if (!spalteOk(Feld))
        return QStringLiteral("(1 = 0)");
    return u'(' + SqlText::ident(Feld) + QStringLiteral(" <> '')");
}

// ---------------------------------------------------------------------------------------------
// Input and searching

void TpzSuchPanel::rufeSuche(QObject* sender)
{
    if (DoOnBtnSuche)
        DoOnBtnSuche(sender);
}

void TpzSuchPanel::OnesucheChange()
{
    if (TimerlFrueher)
        TimerlFrueher->stop();
    zeigeVorschlaege();
    if (timersuche) {
        suchbegriff = esuche->text();
        timersuche->start();
    }
}

void TpzSuchPanel::DoOnTimersuche()
{
    timersuche->stop();
    rufeSuche(timersuche);
    if (TimerlFrueher)
        TimerlFrueher->start();
}

void TpzSuchPanel::OnbtnsucheClick(QObject* sender)
{
    suchbegriff = ToStrings.AnsiUpperCase(esuche->text());
    rufeSuche(this);
    if (sender == esuche && Brow && Brow->GetDBControl())
        Brow->GetDBControl()->setFocus();
    AktualisiereLetzteSuche();
}

void TpzSuchPanel::OnbtnresetClick()
{
    if (ListBoxSuche) {
        ListBoxSuche->clear();
        ListBoxSuche->hide();
    }
    esuche->clear();
    suchbegriff = esuche->text();
    rufeSuche(this);
}

void TpzSuchPanel::OnCheckBoxNurClick()
{
    if (CheckBoxNur->isChecked()) {
        const QString c = CheckBoxNur->text();
        const qsizetype b = c.indexOf(u' ');
        esuche->setPlaceholderText(Uebersetze(QStringLiteral("Suchbegriff")) + QStringLiteral("   (")
            + (b >= 0 ? c.mid(b + 1) : QString()) + u')');
    } else {
        esuche->setPlaceholderText(etexthint);
    }
    if (!esuche->text().isEmpty())
        rufeSuche(CheckBoxNur);
}

void TpzSuchPanel::SetCheckboxNurCaption(const QString& s)
{
    CheckBoxNur->setText(Uebersetze(QStringLiteral("nur")) + u' ' + s);
    pnur->setVisible(!s.isEmpty());
}

bool TpzSuchPanel::Checkboxnur_checked() const
{
    return CheckBoxNur->isChecked();
}

bool TpzSuchPanel::HatFocus() const
{
    return esuche->hasFocus() || (ListBoxSuche && ListBoxSuche->hasFocus());
}

bool TpzSuchPanel::CloseSuche()
{
    if (ListBoxSuche && ListBoxSuche->isVisible()) {
        ListBoxSuche->hide();
        return true;
    }
    if (!esuche->hasFocus() || (suchbegriff.isEmpty() && esuche->text().isEmpty()))
        return false;
    OnbtnresetClick();
    esuche->clearFocus();
    return true;
}

void TpzSuchPanel::VisibleUndFocus(bool v)
{
    setVisible(v);
    if (v && esuche->isEnabled())
        esuche->setFocus();
}

void TpzSuchPanel::ResetLetzteSucheSichtbar()
{
    zeilefrueher->setVisible(anzfrueher > 0 && ToSetups.getWeitere()->letzteSuchbegriffe_anzeigen());
}

bool TpzSuchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == esuche && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (ListBoxSuche)
                ListBoxSuche->hide();
            OnbtnsucheClick(esuche);
            return true;
        }
        if (k == Qt::Key_Down && ListBoxSuche && ListBoxSuche->count() > 0) {
            sucheoffen = true;
            ListBoxSuche->setCurrentRow(0);
            suchbegriff = ListBoxSuche->item(0)->text();
            ListBoxSuche->setFocus();
            sucheoffen = false;
            if (timersuche)
                timersuche->start();
            return true;
        }
        if (k == Qt::Key_Escape && ListBoxSuche && ListBoxSuche->isVisible()) {
            ListBoxSuche->hide();
            return true;
        }
    } else if (ListBoxSuche && watched == ListBoxSuche && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (ListBoxSuche->currentRow() < 0 && ListBoxSuche->count() > 0)
                ListBoxSuche->setCurrentRow(0);
            waehleVorschlag(true);
            return true;
        }
        if (k == Qt::Key_Escape) {
            ListBoxSuche->clear();
            ListBoxSuche->hide();
            esuche->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= anzfrueher; ++i)
            if (watched == lfrueher[size_t(i)] && !lfrueher[size_t(i)]->text().isEmpty()) {
                SetEingabe(lfrueher[size_t(i)]->text());
                DoSuche();
                return true;
            }
    }
    return TpzPaintPanel::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Earlier searches

QStringList TpzSuchPanel::FrueherAusText(const QString& text)
{
    QStringList liste;
    QString eintrag;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u',' || text.at(i + 1) == u'\\')) {
            eintrag += text.at(++i);
        } else if (c == u',') {
            if (!eintrag.isEmpty())
                liste << eintrag;
            eintrag.clear();
        } else {
            eintrag += c;
        }
    }
    if (!eintrag.isEmpty())
        liste << eintrag;
    return liste;
}

QString TpzSuchPanel::FrueherAlsText(const QStringList& liste)
{
    QString text;
    for (QString e : liste) {
        e.replace(u'\\', QStringLiteral("\\\\"));
        e.replace(u',', QStringLiteral("\\,"));
        text += e + u',';
    }
    return text;
}

QStringList TpzSuchPanel::Frueher() const
{
    QStringList liste;
    for (int i = 1; i <= anzfrueher; ++i)
        if (lfrueher[size_t(i)] && !lfrueher[size_t(i)]->text().isEmpty())
            liste << lfrueher[size_t(i)]->text();
    return liste;
}

void TpzSuchPanel::AktualisiereLetzteSuche()
{
    if (anzfrueher == 0)
        return;
    QStringList liste;
    if (browid > 0) {
        QString text;
        if (ToStrings.LeseRegistryString(TpzBrow::RegistryKey, FrueherName(browid), text))
            liste = FrueherAusText(text);
    } else {
        liste = Frueher();
    }
    const QString eingabe = esuche->text();
    if (!eingabe.isEmpty()) {
        liste.removeOne(eingabe);
        liste.prepend(eingabe);
    }
    while (liste.size() > anzfrueher)
        liste.removeLast();
    if (browid > 0)
        ToStrings.SchreibeRegistryString(TpzBrow::RegistryKey, FrueherName(browid), FrueherAlsText(liste), 0);
    bool etwas = false;
    for (int i = 1; i <= anzfrueher; ++i) {
        const QString t = i <= liste.size() ? liste.at(i - 1) : QString();
        lfrueher[size_t(i)]->setText(t);
        etwas = etwas || !t.trimmed().isEmpty();
    }
    lfrueher[0]->setText(
        etwas ? Uebersetze(QStringLiteral("Letzte Suche")) + QStringLiteral(":  ") : QString());
    ResetLetzteSucheSichtbar();
}
