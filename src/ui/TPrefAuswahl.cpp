#include "ui/TPrefAuswahl.h"

#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "base/ToWinskal.h"
#include "platform/FontSubstitution.h"
#include "radio/DxccAuswahl.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <cmath>

namespace {

constexpr int kOK = 1;
constexpr int kCancel = 2;

class DialogAuswahl : public IDxccAuswahl
{
public:
    std::optional<TPrefix> waehle(const QString& aPref, const QString& aCall, const QString& aName,
        const QString& aQTH, const QString& aDXCC, int32_t aDatum) override
    {
        // Off while the dialog fills itself, so its lookups cannot open a second one.
        ToPrefix.setGlobPrefixMenue(false);
        TPrefAuswahl dlg(aPref, aCall, aName, aQTH, aDXCC, aDatum);
        ToPrefix.setGlobPrefixMenue(true);
        if (dlg.Zeige() == kOK && dlg.ErgebnisPref())
            return dlg.ErgebnisPref()->GetRecPrefix();
        return std::nullopt;
    }
};

} // namespace

IDxccAuswahl& TPrefAuswahl::auswahl()
{
    static DialogAuswahl dialog;
    return dialog;
}

void TPrefAuswahl::install()
{
    DxccAuswahlHook::set(&auswahl());
}

TPrefAuswahl::TPrefAuswahl(const QString& aPref, const QString& aCall, const QString& aName,
    const QString& aQTH, const QString&, int32_t aDatum, QWidget* owner)
    : TpzForm(owner, Qt::Dialog)
    , pref(aPref)
    , call(aCall)
    , pname(aName)
    , qth(aQTH)
    , datum(aDatum == 0 ? ToDates.TodayUTC() : aDatum)
{
    setObjectName(QStringLiteral("PrefAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl DXCC"));
    setFont(FontSubstitution::font(QStringLiteral("Arial"), 9));
    resize(508, 209);

    Panel1 = new TpzPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 508, 72);
    ltext1 = new QLabel(
        QStringLiteral("Für das aktuelle Rufzeichen stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf "
                       "einen der unteren Einträge wird dem QSO ein DXCC zugeordnet."),
        Panel1);
    ltext1->setObjectName(QStringLiteral("ltext1"));
    ltext3 = new QLabel(
        QStringLiteral("Für den Präfix stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf einen der "
                       "unteren Einträge wird dem Präfix ein DXCC zugeordnet."),
        Panel1);
    ltext3->setObjectName(QStringLiteral("ltext3"));
    for (QLabel* l : { ltext1, ltext3 }) {
        l->setWordWrap(true);
        l->setGeometry(8, 6, 492, 32);
    }
    lQSO1 = new QLabel(Panel1);
    lQSO1->setObjectName(QStringLiteral("lQSO1"));
    lQSO1->setGeometry(8, 40, 240, 16);
    lQSO2 = new QLabel(Panel1);
    lQSO2->setObjectName(QStringLiteral("lQSO2"));
    lQSO2->setGeometry(250, 40, 250, 16);
    for (QLabel* l : { lQSO1, lQSO2 }) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    ptab = new TpzPanel(this);
    ptab->setObjectName(QStringLiteral("ptab"));
    ptab->setGeometry(5, 80, 498, 60);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(0, 0, 1, 1);
    Edit1->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Sie können auch die Pfeiltasten "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QLabel(QStringLiteral("<hoch> und <runter> nutzen."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    btnEndedk4 = new TpzBitBtn(this);
    btnEndedk4->setObjectName(QStringLiteral("btnEndedk4"));
    btnEndedk4->SetpzKind(bkUebernahme);
    // Confirming decides in its handler: a highlighted heading must not close the dialog.
    btnEndedk4->SetModalResult(0);
    btnEndedk4->setEnabled(false);
    connect(btnEndedk4, &QPushButton::clicked, this, [this] { btnEndedk3Click(); });
    btnabbruchdk4 = new TpzBitBtn(this);
    btnabbruchdk4->setObjectName(QStringLiteral("btnabbruchdk4"));
    btnabbruchdk4->SetpzKind(bkCancel);
    btnabbruchdk4->SetCaption(QStringLiteral("&Abbrechen"));
    btnabbruchdk4->SetModalResult(0);
    connect(btnabbruchdk4, &QPushButton::clicked, this, [this] { done(kCancel); });
    for (TpzBitBtn* b : { btnEndedk4, btnabbruchdk4 })
        b->resize(110, 30);

    if (!call.isEmpty()) {
        lQSO1->setText(call + QStringLiteral("  ") + ToDates.DateToDateString(datum, DatePictureYYYY));
        lQSO2->setText(pname + QStringLiteral("  ") + qth);
        ltext3->setVisible(false);
    } else {
        lQSO1->setText(pref);
        ltext1->setVisible(false);
    }
    FormCreate();
    Edit1->setFocus();
}

TPrefAuswahl::~TPrefAuswahl() = default;

int TPrefAuswahl::Zeige()
{
    if (ModalErsatz())
        return ModalErsatz()(*this);
    return ShowTransparentModal(nullptr);
}

std::function<int(TPrefAuswahl&)>& TPrefAuswahl::ModalErsatz()
{
    static std::function<int(TPrefAuswahl&)> f;
    return f;
}

template <class F> void TPrefAuswahl::fuerMenueEintraege(F&& f)
{
    TdbPrefix db(ePrefix, eTreiberSQLite);
    int i = 1;
    for (bool ok = db.SearchPrefixMenue(pref, QStringLiteral("1"), eDBLimitAll, eDBSearchAlle);
         ok && db.Prefix() == pref && i <= MaxZeilen; ok = db.Naechste(false, true), ++i)
        if (!f(db, i))
            return;
}

void TPrefAuswahl::FormCreate()
{
    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormDk4(this, true, true, true, nullptr);
    m_PA.fill(PrefArrayEl());
    ptab->SetColor(ToSetups.getLayout()->HGColorEingFenster_gc());
    TdbPrefix zweit(ePrefix, eTreiberSQLite);
    fuerMenueEintraege([&](TdbPrefix& db, int i) {
        zweit.SetRecPrefix(db.GetRecPrefix());
        zweit.GetPref(datum);
        PrefArrayEl& e = m_PA[size_t(i - 1)];
        e.Nr = i;
        e.dxcc = zweit.DXCC().left(50);
        e.Country = zweit.Country().left(50);
        e.Bemerk = zweit.Bemerk().left(50);
        e.waz = zweit.WAZ().left(50);
        e.itu = zweit.ITU().left(50);
        if ((zweit.bis() > 0 && zweit.bis() < datum) || (datum > 0 && zweit.seit() > datum))
            e.Bemerk = (e.Bemerk + QStringLiteral("  (deleted)")).left(50);
        return true;
    });
    BaueTabelle();
    FormResize();
}

void TPrefAuswahl::BaueTabelle()
{
    delete ptab2;
    ptab2 = new QWidget(ptab);
    ptab2->setObjectName(QStringLiteral("ptab2"));
    panelUG.fill(nullptr);
    m_anzahlZeilen = 0;
    const int w = fontMetrics().horizontalAdvance(u'8');
    const int h = int(std::lround(fontMetrics().height() * 1.1));
    const int btnH = btnEndedk4->height();
    ptab->resize(width() - Wert2ScreenX(10), h + Wert2ScreenX(10));
    setFixedHeight(Wert2ScreenX(50) + ptab->y() + btnH + Wert2ScreenX(20));

    auto neueZeile = [&](int nr) -> QWidget* {
        if (m_anzahlZeilen >= MaxZeilen)
            return nullptr;
        auto* z = new QWidget(ptab2);
        z->setObjectName(QStringLiteral("panelUG") + QString::number(m_anzahlZeilen + 1));
        z->setGeometry(
            Wert2ScreenX(10), Wert2ScreenX(10) + h * m_anzahlZeilen, ptab->width() - Wert2ScreenX(20), h);
        z->setAutoFillBackground(true);
        z->setProperty("nr", nr);
        z->installEventFilter(this);
        panelUG[size_t(m_anzahlZeilen++)] = z;
        setFixedHeight(height() + h);
        ptab->resize(ptab->width(), ptab->height() + h);
        return z;
    };
    auto text = [&](QWidget* z, int spalte, const QString& t) {
        auto* l = new QLabel(t, z);
        l->setTextFormat(Qt::PlainText);
        l->move((spalte - 1) * w, 2);
        l->adjustSize();
        l->setProperty("nr", z->property("nr"));
        l->installEventFilter(this);
    };
    QWidget* kopf = neueZeile(0);
    const std::pair<int, const char*> spalten[]
        = { { 2, "Nr" }, { 6, "DXCC" }, { 14, "CQ" }, { 17, "ITU" }, { 21, "Land" }, { 46, "Bemerkung" } };
    for (const auto& [spalte, titel] : spalten)
        text(kopf, spalte, QString::fromUtf8(titel));
    for (const PrefArrayEl& e : m_PA) {
        if (e.dxcc.isEmpty())
            continue;
        QWidget* z = neueZeile(e.Nr);
        if (!z)
            break;
        text(z, 2, ToStrings.Str(int32_t(e.Nr), 2));
        text(z, 6, e.dxcc);
        text(z, 14, e.waz);
        text(z, 17, e.itu);
        text(z, 21, e.Country);
        text(z, 46, e.Bemerk);
    }
    ptab2->setGeometry(0, 0, ptab->width(), ptab->height());
    for (int i = 0; i < m_anzahlZeilen; ++i)
        faerbe(panelUG[size_t(i)], false);
    ptab2->show();
}

void TPrefAuswahl::FormResize()
{
    const int oben = height() - btnEndedk4->height() - 4;
    btnEndedk4->move(width() - btnEndedk4->width() - btnabbruchdk4->width() - 16, oben);
    btnabbruchdk4->move(width() - btnabbruchdk4->width() - 8, oben);
    Label1->adjustSize();
    Label3->adjustSize();
    Label1->move(8, oben);
    Label3->move(8, oben + Label1->height());
}

void TPrefAuswahl::resizeEvent(QResizeEvent* e)
{
    TpzForm::resizeEvent(e);
    FormResize();
}

QWidget* TPrefAuswahl::Zeile(int i) const
{
    return i >= 0 && i < m_anzahlZeilen ? panelUG[size_t(i)] : nullptr;
}

int TPrefAuswahl::zeileVon(QWidget* w) const
{
    for (int i = 0; i < m_anzahlZeilen; ++i)
        if (w == panelUG[size_t(i)] || (w && w->parentWidget() == panelUG[size_t(i)]))
            return i;
    return -1;
}

int TPrefAuswahl::MarkierteZeile() const
{
    for (int i = 0; i < m_anzahlZeilen; ++i)
        if (panelUG[size_t(i)]->property("markiert").toBool())
            return i;
    return -1;
}

void TPrefAuswahl::faerbe(QWidget* zeile, bool markiert)
{
    zeile->setProperty("markiert", markiert);
    QPalette pal = zeile->palette();
    pal.setColor(QPalette::Window, markiert ? QColor(0, 0, 128) : ptab->palette().color(QPalette::Window));
    pal.setColor(QPalette::WindowText, markiert ? Qt::white : Qt::black);
    zeile->setPalette(pal);
    for (QLabel* l : zeile->findChildren<QLabel*>()) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, markiert ? Qt::white : Qt::black);
        l->setPalette(lp);
    }
}

void TPrefAuswahl::MarkiereZeile(QWidget* sender)
{
    const int z = zeileVon(sender);
    for (int i = 0; i < m_anzahlZeilen; ++i)
        faerbe(panelUG[size_t(i)], i == z);
    btnEndedk4->setEnabled(true);
    btnEndedk4->SetDefault(true);
}

void TPrefAuswahl::WaehleZeile(QWidget* sender)
{
    MarkiereZeile(sender);
    const int n = sender ? sender->property("nr").toInt() : 0;
    if (n == 0)
        return;
    m_ErgebnisPref = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    TdbPrefix zweit(ePrefix, eTreiberSQLite);
    bool gewaehlt = false;
    fuerMenueEintraege([&](TdbPrefix& db, int i) {
        if (i != n)
            return true;
        zweit.SetRecPrefix(db.GetRecPrefix());
        zweit.GetPref(datum);
        m_ErgebnisPref->SetRecPrefix(zweit.GetRecPrefix());
        gewaehlt = true;
        return false;
    });
    if (gewaehlt)
        done(kOK);
}

void TPrefAuswahl::btnEndedk3Click()
{
    const int z = MarkierteZeile();
    if (z >= 0)
        WaehleZeile(panelUG[size_t(z)]);
}

void TPrefAuswahl::Edit1KeyDown(int key)
{
    const int z = MarkierteZeile();
    const int letzte = m_anzahlZeilen - 1;
    if (letzte < 1)
        return;
    if (key == Qt::Key_Down)
        MarkiereZeile(panelUG[size_t(z < 0 || z >= letzte ? 1 : z + 1)]);
    else if (key == Qt::Key_Up)
        MarkiereZeile(panelUG[size_t(z <= 1 ? letzte : z - 1)]);
}

bool TPrefAuswahl::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            Edit1KeyDown(key);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnEndedk3Click();
            return true;
        }
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (w && zeileVon(w) >= 0) {
        if (e->type() == QEvent::MouseButtonPress) {
            MarkiereZeile(w);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            WaehleZeile(w);
            return true;
        }
    }
    return TpzForm::eventFilter(o, e);
}

void TPrefAuswahl::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(kCancel);
        return;
    }
    TpzForm::keyPressEvent(e);
}
