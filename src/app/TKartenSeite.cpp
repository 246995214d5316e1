#include "app/TKartenSeite.h"

#include "import/TImportFkt.h"

#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/ToLocator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

QToolButton* seitenKnopf(QWidget* parent, const QString& name, const QString& text, const QString& hinweis)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hinweis);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Degrees and minutes with the hemisphere letter, as the position line shows them.
QString gradText(double grad, QChar plus, QChar minus)
{
    const QChar h = grad < 0 ? minus : plus;
    const double a = std::fabs(grad);
    int g = int(a);
    int m = int(std::lround((a - g) * 60));
    if (m == 60) {
        ++g;
        m = 0;
    }
    return QStringLiteral("%1°%2' %3").arg(g).arg(m, 2, 10, QChar(u'0')).arg(h);
}

} // namespace

TKartenSeite::TKartenSeite(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pform"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* leiste = new QWidget(this);
    leiste->setObjectName(QStringLiteral("pSchalter"));
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(6, 2, 6, 2);
    m_darstellung = new QComboBox(leiste);
    m_darstellung->setObjectName(QStringLiteral("cDarstellung"));
    m_darstellung->addItems(
        { QStringLiteral("Weltkarte"), QStringLiteral("Globus"), QStringLiteral("Azimutal") });
    m_darstellung->setFocusPolicy(Qt::NoFocus);
    m_kartenart = new QComboBox(leiste);
    m_kartenart->setObjectName(QStringLiteral("cKartenart"));
    m_kartenart->addItems({ QStringLiteral("Politisch"), QStringLiteral("Physisch") });
    m_kartenart->setFocusPolicy(Qt::NoFocus);
    m_qsos = new QCheckBox(QStringLiteral("QSOs"), leiste);
    m_qsos->setObjectName(QStringLiteral("cbQSOs"));
    m_qsos->setChecked(true);
    m_qsos->setFocusPolicy(Qt::NoFocus);
    m_plus = seitenKnopf(
        leiste, QStringLiteral("btnZoomPlus"), QStringLiteral("+"), QStringLiteral("Vergrößern"));
    m_minus = seitenKnopf(
        leiste, QStringLiteral("btnZoomMinus"), QStringLiteral("−"), QStringLiteral("Verkleinern"));
    m_alles = seitenKnopf(leiste, QStringLiteral("btnZoomAll"), QStringLiteral("Ganze Karte"),
        QStringLiteral("Die ganze Karte zeigen"));
    m_logbuch = seitenKnopf(leiste, QStringLiteral("btnAnderesLog"), QStringLiteral("anderes Log öffnen"),
        QStringLiteral("Ein Logbuch verknüpfen oder eine Logbuch-Datei (ADIF, Text, dBASE, Cabrillo, STF, EDI) einlesen"));
    l->addWidget(m_logbuch);
    l->addWidget(m_darstellung);
    l->addWidget(m_kartenart);
    l->addWidget(m_qsos);
    l->addStretch(1);
    l->addWidget(m_minus);
    l->addWidget(m_plus);
    l->addWidget(m_alles);
    layout->addWidget(leiste);

    m_kartenPanel = new QWidget(this);
    m_kartenPanel->setObjectName(QStringLiteral("pKarte"));
    m_kartenPanel->setMinimumSize(64, 48);
    m_kartenPanel->installEventFilter(this);
    layout->addWidget(m_kartenPanel, 1);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lKarteInfo"));
    m_info->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_info);

    m_karte = std::make_unique<TKarteallInterface>(this, m_kartenPanel, 0, 0, 0, 0, false, false, 0, 0);
    if (auto* bild = m_karte->_GetKarteImage()) {
        bild->installEventFilter(this);
        bild->setMouseTracking(true);
        bild->FOnMouseWheelA = [this](QWheelEvent* e) {
            const QPointF p = e->position();
            m_karte->ZoomPlusMinus(e->angleDelta().y() > 0, int(p.x()), int(p.y()));
            return true;
        };
    }

    // Resizes arrive in bursts while the window is dragged: the map follows once they settle.
    m_groesseTimer = new QTimer(this);
    m_groesseTimer->setSingleShot(true);
    m_groesseTimer->setInterval(60);
    connect(m_groesseTimer, &QTimer::timeout, this, [this] { passeGroesseAn(); });

    connect(m_darstellung, &QComboBox::currentIndexChanged, this, [this](int i) { setDarstellungsart(i); });
    connect(m_kartenart, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_ebenen.phys = i == 1;
        m_ebenen.pol = i == 0;
        if (ebenenGeaendert)
            ebenenGeaendert(m_ebenen);
        uebernehmeSchalter();
        zeichne();
    });
    connect(m_qsos, &QCheckBox::toggled, this, [this] {
        uebernehmeSchalter();
        zeichne();
    });
    connect(m_plus, &QToolButton::clicked, this, [this] {
        const auto& r = m_karte->GetKarteImageRect();
        m_karte->ZoomPlusMinus(true, r.Width / 2, r.Height / 2);
    });
    connect(m_minus, &QToolButton::clicked, this, [this] {
        const auto& r = m_karte->GetKarteImageRect();
        m_karte->ZoomPlusMinus(false, r.Width / 2, r.Height / 2);
    });
    connect(m_alles, &QToolButton::clicked, this, [this] { resetZoom(); });
    logbuchWaehlen = [](QWidget* owner, TdbProject* projekt) {
        return projekt && ImportFkt.ZuordnungLogbuchLabel(owner, projekt);
    };
    connect(m_logbuch, &QToolButton::clicked, this, [this] { oeffneAnderesLog(); });

    uebernehmeSchalter();
}

TKartenSeite::~TKartenSeite()
{
    // The engine's controls live in the panel; the engine goes first so it never sees them die.
    if (m_karte) {
        m_karte->stopzeichnen = true;
        m_karte.reset();
    }
}

void TKartenSeite::setEbenen(const SetupsPersistenzHooks::Ebenen& e)
{
    m_ebenen = e;
    const QSignalBlocker sperre(m_kartenart);
    m_kartenart->setCurrentIndex(m_ebenen.phys ? 1 : 0);
    uebernehmeSchalter();
}

void TKartenSeite::setProjekt(TdbProject* p)
{
    m_projekt = p;
    uebernehmeSchalter();
}

void TKartenSeite::oeffneAnderesLog()
{
    if (!logbuchWaehlen)
        return;
    if (!logbuchWaehlen(window(), m_projekt))
        return;
    if (logbuchGewechselt)
        logbuchGewechselt();
    uebernehmeSchalter();
    zeichne();
}

void TKartenSeite::setDarstellungsart(int art)
{
    if (art < 0 || art > 2)
        return;
    if (m_darstellung->currentIndex() != art) {
        const QSignalBlocker sperre(m_darstellung);
        m_darstellung->setCurrentIndex(art);
    }
    m_karte->SetDarstellungsart(art);
    uebernehmeSchalter();
    resetZoom();
}

void TKartenSeite::uebernehmeSchalter()
{
    const auto& e = m_ebenen;
    m_karte->zeichneQSOs = m_qsos->isChecked() && m_projekt;
    // The page draws the world map only (the Germany map comes with the map window); without
    // either colouring it shows the political map. The stored switches stay as they are.
    const bool pol = e.pol || !e.phys;
    m_karte->initZeichnung_(e.phys, false, e.grad, e.orte, e.prefix, e.loc, e.cq, e.itu, e.lh, pol, false,
        m_darstellung->currentIndex(), m_projekt);
}

void TKartenSeite::starte()
{
    m_gestartet = true;
    m_karte->stopzeichnen = false;
    passeGroesseAn();
}

void TKartenSeite::resetZoom()
{
    m_karte->resetzoomfaktor();
    zeichne();
}

void TKartenSeite::zeichne()
{
    if (m_gestartet)
        m_karte->zeichnealle();
}

void TKartenSeite::passeGroesseAn()
{
    const QSize s = m_kartenPanel->size();
    if (s.width() < 8 || s.height() < 8)
        return;
    int w = 0, h = 0;
    m_karte->GetKarteRectWidthHeight(w, h);
    if (w == s.width() && h == s.height() && m_karte->aktivStatus() != 0)
        return;
    // Below the fit the map would leave bands: the whole map is shown again; above it the view
    // keeps its zoom and offsets.
    const bool ersteGroesse = w == 0 || h == 0;
    m_karte->setKarteRect(0, 0, s.width(), s.height(), false);
    if (ersteGroesse || m_karte->GetZoomfaktor() < m_karte->getMinZoomFaktor())
        m_karte->resetzoomfaktor();
    else
        m_karte->CheckZoomOffset();
    zeichne();
}

QString TKartenSeite::infoText(int x, int y) const
{
    double lon = 0, lat = 0;
    if (!m_karte->xiyi2longlat(x, y, lon, lat))
        return {};
    // The engine answers with south positive; the locator service takes the same convention.
    QString t = gradText(-lat, u'N', u'S') + QStringLiteral("  ") + gradText(lon, u'O', u'W')
        + QStringLiteral("   ") + ToLocator.Grad2Loc(lon, lat);
    if (const TKarteQSO* q = m_karte->GetTestQSOEintrag(x, y)) {
        t += QStringLiteral("   QSO: ") + q->call;
        if (!q->locator.isEmpty())
            t += QStringLiteral(" (") + q->locator + u')';
        if (q->bestaetigt)
            t += QStringLiteral(", bestätigt");
    }
    return t;
}

bool TKartenSeite::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kartenPanel && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        if (m_gestartet)
            m_groesseTimer->start();
        return false;
    }
    if (!m_karte || o != m_karte->_GetKarteImage())
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            m_ziehen = true;
            m_letztePos = me->position().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        if (m_ziehen) {
            const QPoint d = p - m_letztePos;
            m_letztePos = p;
            if (!d.isNull()) {
                // The map follows the pointer: its offsets move the other way.
                m_karte->VerschiebeZoomOffset(-d.x(), -d.y());
                m_karte->moving = true;
                zeichne();
            }
            return true;
        }
        m_info->setText(infoText(p.x(), p.y()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && m_ziehen) {
            m_ziehen = false;
            m_karte->moving = false;
            zeichne();
            return true;
        }
        break;
    }
    case QEvent::Leave:
        m_info->clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}
