// The developer's trace window: records every trace line with a local time stamp while it shows
// and "Anzeigen" is ticked, newest first, or gathers them in a buffer ("Hintergrund") until
// "Zeigen"; with "Datei" it keeps "SQLMonitor.txt" in the log folder (owner-only) up to date.
#pragma once

#include "base/BaseHooks.h"

#include <QTime>
#include <QWidget>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TFormSQLMonitor : public QWidget, public ITraceMonitor
{
    Q_OBJECT
public:
    explicit TFormSQLMonitor(QWidget* parent = nullptr);
    ~TFormSQLMonitor() override;

    void prot(const QString& s) override;
    bool anzeigen() const override;
    void setAnzeigen(bool on) override;

    void btnZeigenClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void chintergrundClick();

    // "9:5:3:42": no leading zeros, no fixed width.
    static QString Zeitstempel(const QTime& t);
    // The file beside the other logs.
    QString DateiName() const;
    void setLogOrdner(const QString& ordner) { m_logOrdner = ordner; }
    // The clock of the time stamps; tests fix it.
    std::function<QTime()> uhr = [] { return QTime::currentTime(); };

    QPlainTextEdit* Memo_ = nullptr;
    QCheckBox* canzeigen = nullptr;
    QCheckBox* chintergrund = nullptr;
    QPushButton* btnZeigen = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QCheckBox* CheckBoxDatei = nullptr;
    QString sHintergrund;

private:
    void schreibeDatei();

    QString m_logOrdner;
};

// The one monitor window; empty until it is first opened.
inline TFormSQLMonitor* FormSQLMonitor = nullptr;
