/*
 * Writes and reads a line edit's text as one of several value types and keeps an optional list of
 * earlier entries. Text goes in through TextSchreiben, which also feeds the list; numbers go
 * through SchreibeZahl, which narrows them to DataType and formats them with the mask. Typed reads
 * run the other way: LeseZahl parses by DataType, then LeseAls and teZiel convert to the caller's
 * type. List and button appear on demand and can be deleted by ClearAuswahl, so they are tested
 * before use. DataType must be set before the first number is written, as that write picks and
 * keeps the default mask.
 */
#include "ui/TpzEdit.h"

#include "base/ToStrings.h"
#include "base/ZahlEingabe.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "platform/DelphiMath.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzBitBtn.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTextStream>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The selection list tells the field when its pop-up closes, so the field shows its text again.
class TpzEditAuswahlBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Empty until AddAuswahl sets it, so a box that closes earlier just closes.
    std::function<void()> nachPopup;

protected:
    void hidePopup() override
    {
        // The list closes first, because nachPopup hides the box and moves the focus away from it.
        QComboBox::hidePopup();
        if (nachPopup)
            nachPopup();
    }
};

// w is the field or lies inside it, pop-up windows of its children included.
bool teIstInnen(const QWidget* feld, const QWidget* w)
{
    // The walk goes by parentWidget() across window borders; isAncestorOf() would stop at the
    // pop-up, which is a window of its own. A null w, as when the focus leaves the program, counts
    // as outside.
    for (; w; w = w->parentWidget())
        if (w == feld)
            return true;
    return false;
}

} // namespace

TpzEdit::TpzEdit(QWidget* owner)
    : QLineEdit(owner)
{
    // One place decides entry and exit: the focus moving into or out of the field and its children.
    m_fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        // Both ends are tested, so a move from the text into the list gives true and true and
        // calls neither handler.
        const bool warDrin = teIstInnen(this, alt);
        const bool istDrin = teIstInnen(this, neu);
        if (!warDrin && istDrin && OnEnter)
            OnEnter(this);
        else if (warDrin && !istDrin && OnExit)
            OnExit(this);
    });
    // OnChange is looked up at each signal, so a handler assigned later still counts. Writes by
    // the program reach it too, not just typing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

TpzEdit::~TpzEdit()
{
    // The children go after this destructor; a focus change meanwhile must not reach the field.
    disconnect(m_fokus);
    OnEnter = nullptr;
    OnExit = nullptr;
    OnChange = nullptr;
}

// Gives the mask SchreibeZahl falls back on when none was set. The text types get an empty one.
QString TpzEdit::StandardMaske(pzeditdatatype t)
{
    switch (t) {
    case dtInteger:
    case dtWord:
    case dtLongint:
        return QStringLiteral("########");
    case dtByte:
        return QStringLiteral("###");
    case dtReal:
    case dtSingle:
    case dtDouble:
    case dtExtended:
        return QStringLiteral("########.##");
    case dtString:
    case dtChar:
        break;
    }
    return {};
}

void TpzEdit::SetPictureMask(const QString& mask)
{
    // "999.99" is kept as "###.##"; whatever lies beyond 255 characters is cut off.
    FPictureMask = QString(mask).replace(u'9', u'#').left(255);
}

void TpzEdit::SetAlignment(Qt::Alignment a)
{
    if (a == fAlignment)
        return;
    // The value is stored without the vertical flag added below, so the comparison above still
    // matches when the caller passes the same value again.
    fAlignment = a;
    setAlignment(a | Qt::AlignVCenter);
}

// --- writes -----------------------------------------------------------------------------------

void TpzEdit::TextSchreiben(const QString& s)
{
    setText(s);
    // Emptying the field also drops its whole list unless LeerErlaubt is set. OnChange has already
    // run at this point, from setText.
    if (text().isEmpty() && !LeerErlaubt)
        ClearAuswahl();
    else if (m_auswahlbox) {
        // Takes text() rather than s, so the list holds what the line edit really kept. A known
        // entry moves to the front instead of appearing twice.
        AddAuswahl(text());
        m_auswahlbox->setCurrentText(s);
    }
}

void TpzEdit::SetValue(const QByteArray& ansi)
{
    TextSchreiben(Cp1252::toUnicode(ansi));
}

void TpzEdit::SetValue(QChar c)
{
    setText(c.unicode() == 0 ? QString() : QString(c));
}

void TpzEdit::SetValueAnsichar(uint8_t c)
{
    SetValue(ToStrings.pzAnsichar2Char(c));
}

// The value arrives as a double holding the argument; it is taken in the type DataType names.
void TpzEdit::SchreibeZahl(double wert)
{
    // Rounds before testing the range, so the limit applies to the number that is cast. 9.2e18
    // lies just below the largest int64_t; NaN, infinities and anything beyond the limit give 0.
    const auto ganz = [wert]() -> int64_t {
        if (!std::isfinite(wert))
            return 0;
        const double g = DelphiMath::Round(wert);
        if (g >= 9.2e18 || g <= -9.2e18)
            return 0;
        return int64_t(g);
    };
    switch (DataType) {
    case dtChar:
        return;
    case dtString:
        // A number written into a text field shows as text.
        setText(wert == std::trunc(wert) && std::abs(wert) < 1e15 ? QString::number(int64_t(wert))
                                                                  : ToStrings.FloatToStr(wert));
        return;
    case dtDouble:
        // A number equal to the one last written or read leaves the text as it stands. start
        // guards the first write: altdouble begins at 0, so SetValue(0.0) on a new field would
        // otherwise show nothing.
        if (start && wert == altdouble)
            return;
        break;
    case dtExtended:
        if (start && wert == altextended)
            return;
        break;
    default:
        break;
    }
    // The default mask is stored, so a later change of DataType does not replace it.
    if (FPictureMask.isEmpty())
        SetPictureMask(StandardMaske(DataType));
    const pzShortString maske(FPictureMask);
    switch (DataType) {
    case dtByte:
        // Keeps the low 8 bits, as the type would: 300 is formatted as 44.
        setText(ToStrings.trim(ToStrings.__LongIntForm(maske, int32_t(uint8_t(ganz())))));
        break;
    case dtWord:
        // Keeps the low 16 bits, so -1 is formatted as 65535.
        setText(ToStrings.trim(ToStrings.__LongIntForm(maske, int32_t(uint16_t(ganz())))));
        break;
    case dtInteger:
    case dtLongint:
        // The steps through the unsigned types keep the low 32 bits and read them as signed:
        // 3000000000 becomes -1294967296.
        setText(ToStrings.trim(ToStrings.__LongIntForm(maske, int32_t(uint32_t(uint64_t(ganz()))))));
        break;
    case dtReal:
        // The way through Real48 makes the field show the number as that type can hold it, not the
        // more exact argument.
        setText(ToStrings.trim(ToStrings.__Form(maske, Real48::Wert::from(wert).toDouble())));
        break;
    case dtSingle:
        setText(ToStrings.trim(ToStrings.__Form(maske, double(float(wert)))));
        break;
    case dtDouble:
        setText(ToStrings.trim(ToStrings.__Form(maske, wert)));
        // Stored after setText, because an OnChange handler that reads the field puts the number
        // parsed from the formatted text here, which may have fewer digits than wert.
        altdouble = wert;
        start = true;
        break;
    case dtExtended: {
        const QString t = ToStrings.trim(ToStrings.__Form(maske, wert));
        // An equal text is not written again, since setText moves the cursor to the end and clears
        // the undo history.
        if (t != text())
            setText(t);
        altextended = wert;
        start = true;
        break;
    }
    // Both types have returned above; they are listed so that the switch names every value of the
    // enumeration.
    case dtString:
    case dtChar:
        break;
    }
}

void TpzEdit::SetValue(uint8_t v)
{
    SchreibeZahl(v);
}
void TpzEdit::SetValue(uint16_t v)
{
    SchreibeZahl(v);
}
void TpzEdit::SetValue(int32_t v)
{
    // A 32-bit integer fits a double exactly, so the detour through SchreibeZahl loses nothing.
    SchreibeZahl(v);
}
void TpzEdit::SetValue(const Real48::Wert& v)
{
    SchreibeZahl(v.toDouble());
}
void TpzEdit::SetValue(double v)
{
    SchreibeZahl(v);
}
void TpzEdit::SetValue(long double v)
{
    // Narrowed to double here, so digits beyond that precision are gone before the mask is
    // applied.
    SchreibeZahl(double(v));
}
void TpzEdit::SetValue(float v)
{
    SchreibeZahl(double(v));
}

// --- reads ------------------------------------------------------------------------------------

uint16_t TpzEdit::GetValue(QByteArray& ansi) const
{
    ansi = Cp1252::fromUnicode(text());
    return 0;
}

uint16_t TpzEdit::GetValue(QString& s) const
{
    s = text();
    return 0;
}

uint16_t TpzEdit::GetValue(QChar& c) const
{
    QString t = text();
    // Just blanks and NULs are skipped; a tab would count as the character. "  ab " gives "a".
    const auto weg = [](QChar x) { return x == u' ' || x.unicode() == 0; };
    while (!t.isEmpty() && weg(t.front()))
        t.remove(0, 1);
    while (!t.isEmpty() && weg(t.back()))
        t.chop(1);
    // Through the one-byte character set, as the stored field will hold it.
    c = t.isEmpty() ? QChar(0) : QChar(Cp1252::toUnicode(Cp1252::fromUnicode(t.at(0))));
    return 0;
}

uint16_t TpzEdit::GetValueAnsichar(uint8_t& c) const
{
    QChar q;
    GetValue(q);
    c = q.unicode() == 0 ? 0 : Cp1252::fromUnicode(q);
    return 0;
}

bool TpzEdit::LeseDezimal(const QString& text, double& wert)
{
    return ZahlEingabe::LeseDezimal(text, wert);
}

namespace {

// The platform's integer conversion; a text that does not convert as a whole gives 0.
int32_t teStrToInt(const QString& s)
{
    // The conversion reports a bad text by an exception, which must not leave the read functions:
    // "12a" and an empty field both read as 0.
    try {
        return ToStrings.StrToInt(s);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

// The value of the text in the type DataType names: integers in ganzWert (low bits kept as the
// type holds them), every type also as a double.
double TpzEdit::LeseZahl(bool& ganz, int64_t& ganzWert)
{
    // The fraction types leave ganz false, which tells teZiel to round the double instead of
    // taking ganzWert.
    ganz = false;
    ganzWert = 0;
    double v = 0;
    switch (DataType) {
    case dtInteger:
    case dtLongint:
        ganz = true;
        ganzWert = teStrToInt(text());
        return double(ganzWert);
    case dtWord:
        ganz = true;
        // Wraps like the 16-bit type: "70000" reads as 4464 and "-1" as 65535.
        ganzWert = uint16_t(uint32_t(teStrToInt(text())));
        return double(ganzWert);
    case dtByte:
        ganz = true;
        // Wraps at 256, so "300" reads as 44.
        ganzWert = uint8_t(uint32_t(teStrToInt(text())));
        return double(ganzWert);
    case dtChar: {
        // A character field reads as the code of its character in the one-byte set: "A" gives 65,
        // an empty field 0.
        uint8_t c = 0;
        GetValueAnsichar(c);
        ganz = true;
        ganzWert = c;
        return c;
    }
    case dtReal:
        LeseDezimal(text(), v);
        return Real48::Wert::from(v).toDouble();
    case dtSingle:
        LeseDezimal(text(), v);
        return double(float(v));
    case dtDouble:
        LeseDezimal(text(), v);
        // Remembering the number read lets SchreibeZahl skip writing the same number back, once a
        // first write has set start, so the typed form stays.
        altdouble = v;
        return v;
    case dtExtended:
        LeseDezimal(text(), v);
        altextended = v;
        return v;
    case dtString:
        LeseDezimal(text(), v);
        return v;
    }
    return 0;
}

QString TpzEdit::TypedText() const
{
    // For a character field the text shrinks to its first character that is no blank; the other
    // types give up to 255 characters of the text unchanged.
    switch (DataType) {
    case dtChar: {
        QChar c;
        GetValue(c);
        return c.unicode() == 0 ? QString() : QString(c);
    }
    default:
        return text().left(255);
    }
}

namespace {

// A value of the field's type into a destination of another: integers keep their low bits,
// fractions are rounded, values out of range become 0.
template <typename T> T teZiel(bool ganz, int64_t ganzWert, double wert)
{
    // ganzWert already has the field type's width; a narrower T cuts it further, so 300 from a
    // dtInteger field arrives in a uint8_t as 44.
    if (ganz)
        return T(ganzWert);
    if (!std::isfinite(wert))
        return 0;
    const double g = DelphiMath::Round(wert);
    if (g < double(std::numeric_limits<int64_t>::min()) || g > double(std::numeric_limits<int64_t>::max()))
        return 0;
    // The range tested above is that of int64_t, not of T. A value within it but too large for T
    // keeps its low bits: 300.4 is rounded to 300 and becomes 44 in a uint8_t.
    return T(int64_t(g));
}

} // namespace

// The body can stay in this file because just the GetValueX overloads below use it. A floating
// destination takes the double as it is, while an integer one goes through teZiel: "-1" in a
// dtInteger field gives -1.0 or, as uint8_t, 255.
template <typename T> T TpzEdit::LeseAls()
{
    bool ganz = false;
    int64_t g = 0;
    const double w = LeseZahl(ganz, g);
    if constexpr (std::is_floating_point_v<T>)
        return T(w);
    else
        return teZiel<T>(ganz, g, w);
}

uint16_t TpzEdit::GetValueX(uint8_t& v)
{
    v = LeseAls<uint8_t>();
    return 0;
}

uint16_t TpzEdit::GetValueX(uint16_t& v)
{
    v = LeseAls<uint16_t>();
    return 0;
}

uint16_t TpzEdit::GetValueX(int32_t& v)
{
    // Reading as unsigned first keeps the low 32 bits: 4294967295 in a dtDouble field arrives as
    // -1.
    v = int32_t(LeseAls<uint32_t>());
    return 0;
}

uint16_t TpzEdit::GetValueX(Real48::Wert& v)
{
    v = Real48::Wert::from(LeseAls<double>());
    return 0;
}

uint16_t TpzEdit::GetValueX(double& v)
{
    v = LeseAls<double>();
    return 0;
}

uint16_t TpzEdit::GetValueX(long double& v)
{
    v = LeseAls<long double>();
    return 0;
}

uint16_t TpzEdit::GetValueX(float& v)
{
    v = LeseAls<float>();
    return 0;
}

// --- selection list ---------------------------------------------------------------------------

QStringList TpzEdit::AuswahlEintraege() const
{
    QStringList l;
    if (m_auswahlbox)
        for (int i = 0; i < m_auswahlbox->count(); ++i)
            l << m_auswahlbox->itemText(i);
    return l;
}

void TpzEdit::AddAuswahl(const QString& s)
{
    // Blank entries are refused before the box is created, so such a call leaves a field without a
    // list as it was.
    if (s.trimmed().isEmpty() && !LeerErlaubt)
        return;
    if (!m_auswahlbox) {
        auto* box = new TpzEditAuswahlBox(this);
        box->setObjectName(QStringLiteral("auswahlbox"));
        box->setGeometry(-2, -2, width(), height() - 2);
        box->setFrame(false);
        box->setFont(font());
        box->setPalette(palette());
        // The list can be clicked but is no stop for the Tab key, so tabbing leaves the field in
        // one step.
        box->setFocusPolicy(Qt::ClickFocus);
        box->hide();
        // Routes the keys of the list through eventFilter, which offers them to the form's
        // handlers.
        box->installEventFilter(this);
        // Choosing an entry copies it into the field; the field shows again once the list closes.
        connect(box, &QComboBox::textActivated, this, [this](const QString& t) { setText(t); });
        box->nachPopup = [this] {
            if (m_auswahlbox)
                m_auswahlbox->hide();
            if (m_btnauswahlbox && m_auswahlbox && m_auswahlbox->count() >= 2)
                m_btnauswahlbox->show();
            // Box and text both count as inside the field, so moving the focus back calls neither
            // OnEnter nor OnExit.
            setFocus(Qt::OtherFocusReason);
        };
        m_auswahlbox = box;
        // The list needs the field's own handlers to work, but one the form has assigned stays.
        // The calls are virtual for entry and exit, so a derived field's versions run.
        if (!OnEnter)
            OnEnter = [this](QObject* x) { eonenter(x); };
        if (!OnExit)
            OnExit = [this](QObject* x) { eonexit(x); };
        if (!OnClick)
            OnClick = [this](QObject* x) { eonclick(x); };
        if (!OnChange)
            OnChange = [this](QObject* x) { eonchange(x); };
    }
    // Upper and lower case make different entries: "Abc" and "abc" both stay in the list.
    const int gefunden = m_auswahlbox->findText(s, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (gefunden >= 0) {
        // Removed before the insert, which would shift the old entry to the next index. From a, b,
        // c, adding c makes c, a, b; the count is unchanged, so button and layout need no update.
        m_auswahlbox->removeItem(gefunden);
        m_auswahlbox->insertItem(0, s);
        m_auswahlbox->setCurrentIndex(0);
        return;
    }
    m_auswahlbox->insertItem(0, s);
    // With 20 entries present the new one makes 21, and the last in the list goes.
    if (m_auswahlbox->count() > kAuswahlMax)
        m_auswahlbox->removeItem(m_auswahlbox->count() - 1);
    // The button comes first, since Anordnen reads its width and visibility to set the text
    // margin.
    AuswahlButtonAktualisieren();
    Anordnen();
}

void TpzEdit::AuswahlButtonAktualisieren()
{
    if (!m_auswahlbox)
        return;
    // A single entry offers no choice, so the button appears from the second on.
    if (m_auswahlbox->count() < 2) {
        if (m_btnauswahlbox)
            m_btnauswahlbox->hide();
        return;
    }
    if (!m_btnauswahlbox) {
        auto* b = new TpzBitBtn(this);
        b->setObjectName(QStringLiteral("btnauswahlbox"));
        b->hide();
        b->SetLayout(blGlyphLeft);
        b->SetMargin(-1);
        b->SetCaption(QString());
        b->setCursor(Qt::PointingHandCursor);
        const QImage g = ToBildressourcen::instance().GlyphBitmap(QStringLiteral("PZBAUSWAHL"));
        // Takes the leftmost square of the picture, height by height, so a strip of several images
        // yields just its first. A null picture is passed on without copying.
        b->SetGlyph(g.isNull() ? g : g.copy(0, 0, g.height(), g.height()));
        b->SetNumGlyphs(1);
        b->SetpzKindDk5(bkKAuswahl);
        b->setGeometry(0, 0, 18, height());
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(isEnabled());
        connect(b, &QPushButton::clicked, this, [this] {
            if (!m_auswahlbox)
                return;
            // The box has to be visible before its pop-up opens. It covers the text meanwhile, and
            // nachPopup hides it again.
            m_auswahlbox->show();
            m_auswahlbox->raise();
            if (m_btnauswahlbox)
                m_btnauswahlbox->hide();
            m_auswahlbox->showPopup();
        });
        m_btnauswahlbox = b;
    }
    m_btnauswahlbox->show();
    // An insert at the front moves the current index along with its old entry, so it is set back
    // to the newest. Setting it by code does not emit textActivated, so the field's text stays.
    m_auswahlbox->setCurrentIndex(0);
}

void TpzEdit::ClearAuswahl()
{
    // Deleting at once is followed by clearing both pointers; the next AddAuswahl builds a new
    // box. The layout call below then gives the text the full width again.
    delete m_auswahlbox;
    delete m_btnauswahlbox;
    m_auswahlbox = nullptr;
    m_btnauswahlbox = nullptr;
    Anordnen();
    update();
}

void TpzEdit::LoadAuswahl(const QString& datei, int dropdowncount, bool sorted)
{
    QFile f(datei);
    if (f.exists() && DateiPruefung::Oeffne(f, QIODevice::ReadOnly | QIODevice::Text)) {
        // Must precede the blank entry below: AddAuswahl would refuse it, no box would be created
        // and clear() would run on a null pointer. It stays set, so emptying the field later keeps
        // the loaded list.
        LeerErlaubt = true;
        AddAuswahl(QString());
        QStringList zeilen;
        QTextStream in(&f);
        while (!in.atEnd())
            zeilen << in.readLine();
        // Drops the blank helper entry together with any earlier ones, so the file replaces the
        // list.
        m_auswahlbox->clear();
        m_auswahlbox->addItems(zeilen);
    }
    if (!m_auswahlbox)
        return;
    // Sorts once; entries added later still go to the front.
    if (sorted)
        m_auswahlbox->model()->sort(0);
    m_auswahlbox->setMaxVisibleItems(std::max(1, dropdowncount));
    AuswahlButtonAktualisieren();
    Anordnen();
}

void TpzEdit::SaveAuswahl(const QString& datei)
{
    const QStringList l = AuswahlEintraege();
    // Returns before the file is opened for truncating, so an empty list leaves an earlier file
    // untouched.
    if (l.isEmpty() || (l.size() == 1 && l.front().trimmed().isEmpty()))
        return;
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return; // a list that cannot be kept is no reason to stop the dialog
    QTextStream out(&f);
    // One entry per line from the front, the order in which LoadAuswahl puts them back.
    for (const QString& s : l)
        out << s << '\n';
}

// --- handlers ---------------------------------------------------------------------------------

void TpzEdit::InitEnterExit()
{
    if (!OnEnter)
        OnEnter = [this](QObject* x) { eonenter(x); };
    if (!OnExit)
        OnExit = [this](QObject* x) { eonexit(x); };
}

void TpzEdit::eonenter(QObject*)
{
    ToUiAnbindung::SQLMonitor(QStringLiteral("TpzEdit.eonenter in ") + objectName());
    if (m_btnauswahlbox)
        m_btnauswahlbox->update();
    ToUiAnbindung::SQLMonitor(QStringLiteral("TpzEdit.eonenter out ") + objectName());
}

void TpzEdit::eonexit(QObject*)
{
    ToUiAnbindung::SQLMonitor(QStringLiteral("TpzEdit.eonexit in ") + objectName());
    // The shown box covers the text, so it has to go when the focus leaves the field from the
    // list.
    if (m_auswahlbox)
        m_auswahlbox->hide();
    if (m_btnauswahlbox) {
        m_btnauswahlbox->show();
        m_btnauswahlbox->update();
    }
    ToUiAnbindung::SQLMonitor(QStringLiteral("TpzEdit.eonexit out ") + objectName());
}

void TpzEdit::eonchange(QObject*)
{
    if (m_btnauswahlbox)
        m_btnauswahlbox->update();
}

void TpzEdit::eonclick(QObject*)
{
    if (m_btnauswahlbox)
        m_btnauswahlbox->update();
}

void TpzEdit::SetEnabled(bool b)
{
    // A button disabled here is disabled in its own right, and Qt's setEnabled(true) on the field
    // alone would not bring it back. Whoever disables through SetEnabled must enable through it
    // too.
    if (m_btnauswahlbox && m_btnauswahlbox->isEnabled() != b)
        m_btnauswahlbox->setEnabled(b);
    if (b != isEnabled())
        setEnabled(b);
}

void TpzEdit::Anordnen()
{
    if (m_auswahlbox)
        m_auswahlbox->setGeometry(-2, -2, width(), height() - 2);
    int rechts = 0;
    if (m_btnauswahlbox) {
        const int bw = m_btnauswahlbox->width();
        m_btnauswahlbox->setGeometry(width() - bw - 3, 0, bw, height() - 3);
        // isVisibleTo also holds while the form is not shown yet, where isVisible would give false
        // and no margin. With width 200 and an 18 wide button, the button starts at 179 and the
        // text keeps 21 clear.
        if (m_btnauswahlbox->isVisibleTo(this))
            rechts = bw + 3;
    }
    // The text stops before the button instead of running under it.
    setTextMargins(0, 0, rechts, 0);
}

bool TpzEdit::eventFilter(QObject* o, QEvent* e)
{
    // The list passes its keys to the form's handlers of the field, with itself as sender.
    if (e->type() == QEvent::KeyPress && o == m_auswahlbox) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Key events arrive accepted, so the flag is cleared first; afterwards it tells whether a
        // handler took the key.
        k->ignore();
        if (OnKeyDown)
            OnKeyDown(o, k);
        if (OnKeyPress && !k->isAccepted() && !k->text().isEmpty())
            OnKeyPress(o, k);
        if (k->isAccepted())
            return true;
        // Nobody took the key, so the flag is restored before the box handles it as usual.
        k->accept();
    }
    return QLineEdit::eventFilter(o, e);
}

void TpzEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    Anordnen();
}

void TpzEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    // Runs after the line edit has handled the release, for whichever mouse button it was.
    if (OnClick)
        OnClick(this);
}

void TpzEdit::keyPressEvent(QKeyEvent* e)
{
    // A form's handler that accepts the key swallows it.
    e->ignore();
    if (OnKeyDown)
        OnKeyDown(this, e);
    // Keys without text, such as the arrows and function keys, reach OnKeyDown but not OnKeyPress.
    if (OnKeyPress && !e->isAccepted() && !e->text().isEmpty())
        OnKeyPress(this, e);
    if (e->isAccepted())
        return;
    e->accept();
    QLineEdit::keyPressEvent(e);
}

void TpzEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // The box was given a font of its own when created, so a later change is passed on explicitly.
    if (e->type() == QEvent::FontChange && m_auswahlbox)
        m_auswahlbox->setFont(font());
}
