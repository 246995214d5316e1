// The program's single-line field: a value type with a picture mask, so a dialog writes and
// reads a number in one call; a text alignment; a selection list of the last 20 entries behind a
// small button at the right edge; and entry and exit handlers that keep list and button in order.
//
// Qt has no separate entry and exit events: the field calls OnEnter and OnExit from its focus
// events, but not when the focus only moves into its own children (the list and its pop-up), as
// a field does not lose the focus to its own list.
#pragma once

#include "base/pzstring.h"
#include "platform/Real48.h"
#include "ui/TpzBitBtn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>

enum pzeditdatatype : uint8_t {
    dtString,
    dtInteger,
    dtWord,
    dtByte,
    dtChar,
    dtLongint,
    dtReal,
    dtSingle,
    dtDouble,
    dtExtended,
};

class TpzEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TpzEdit(QWidget* owner = nullptr);
    ~TpzEdit() override;

    // Entries kept in the selection list.
    static constexpr int kAuswahlMax = 20;

    pzeditdatatype DataType = dtString;
    QString PictureMask() const { return FPictureMask; }
    // Every "9" of the mask becomes "#".
    void SetPictureMask(const QString& mask);
    static QString StandardMaske(pzeditdatatype t);
    int32_t Tag2 = 0;
    Qt::Alignment Alignment() const { return fAlignment; }
    void SetAlignment(Qt::Alignment a);

    // Text writes.
    template <int N> void SetValue(const pzstring<N>& s) { TextSchreiben(s.str()); }
    void SetValue(const QByteArray& ansi);
    void SetValue(const QString& s) { TextSchreiben(s); }
    void SetValue(const char* s) { TextSchreiben(QString::fromUtf8(s)); }
    // One character; NUL empties the text. The selection list is not touched.
    void SetValue(QChar c);
    void SetValueAnsichar(uint8_t c);
    // Numeric writes, read in the type DataType names and written through the picture mask.
    void SetValue(uint8_t v);
    void SetValue(uint16_t v);
    void SetValue(int32_t v);
    void SetValue(const Real48::Wert& v);
    void SetValue(double v);
    void SetValue(long double v);
    void SetValue(float v);

    // Untyped reads (the text as it stands). The result is always 0.
    template <int N> uint16_t GetValue(pzstring<N>& s) const
    {
        s = text();
        return 0;
    }
    uint16_t GetValue(QByteArray& ansi) const;
    uint16_t GetValue(QString& s) const;
    // The first character after blanks and NULs are trimmed from both ends; NUL when none.
    uint16_t GetValue(QChar& c) const;
    uint16_t GetValueAnsichar(uint8_t& c) const;

    // Typed reads by DataType; a text that is no number reads as 0. The result is always 0.
    template <int N> uint16_t GetValueX(pzstring<N>& s)
    {
        s = TypedText();
        return 0;
    }
    uint16_t GetValueX(QByteArray& ansi) const { return GetValue(ansi); }
    uint16_t GetValueX(QString& s) const { return GetValue(s); }
    uint16_t GetValueX(QChar& c) const { return GetValue(c); }
    uint16_t GetValueX(uint8_t& v);
    uint16_t GetValueX(uint16_t& v);
    uint16_t GetValueX(int32_t& v);
    uint16_t GetValueX(Real48::Wert& v);
    uint16_t GetValueX(double& v);
    uint16_t GetValueX(long double& v);
    uint16_t GetValueX(float& v);

    // The decimal reading of number fields: digits, blanks, "-", "." and ","; with a "," the dots
    // before it are thousands separators. False for a text that is no number.
    static bool LeseDezimal(const QString& text, double& wert);

    // Selection list.
    bool LeerErlaubt = false;
    TpzBitBtn* btnauswahlbox() const { return m_btnauswahlbox; }
    QComboBox* auswahlbox() const { return m_auswahlbox; }
    QStringList AuswahlEintraege() const;
    void AddAuswahl(const QString& s);
    void ClearAuswahl();
    void LoadAuswahl(const QString& datei, int dropdowncount, bool sorted);
    void SaveAuswahl(const QString& datei);

    // Entry, exit, change and click handlers; InitEnterExit installs the field's own where the
    // form assigned none.
    std::function<void(QObject*)> OnEnter;
    std::function<void(QObject*)> OnExit;
    std::function<void(QObject*)> OnChange;
    std::function<void(QObject*)> OnClick;
    // The form's key handlers; the selection list passes its keys on to them. A handler that
    // accepts the event swallows the key.
    std::function<void(QObject*, QKeyEvent*)> OnKeyDown;
    std::function<void(QObject*, QKeyEvent*)> OnKeyPress;
    void InitEnterExit();
    virtual void eonenter(QObject* sender);
    virtual void eonexit(QObject* sender);
    void eonchange(QObject* sender);
    void eonclick(QObject* sender);

    // Enabled also reaches the selection button.
    virtual void SetEnabled(bool b);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The layout of the inner controls after a resize; derived fields add their own.
    virtual void Anordnen();

private:
    void TextSchreiben(const QString& s);
    void SchreibeZahl(double wert);
    void AuswahlButtonAktualisieren();
    double LeseZahl(bool& ganz, int64_t& ganzWert);
    // The typed reading into a destination type.
    template <typename T> T LeseAls();
    QString TypedText() const;

    QString FPictureMask;
    Qt::Alignment fAlignment = Qt::AlignLeft;
    double altdouble = 0;
    double altextended = 0;
    bool start = false;
    QMetaObject::Connection m_fokus;
    QPointer<QComboBox> m_auswahlbox;
    QPointer<TpzBitBtn> m_btnauswahlbox;
};
