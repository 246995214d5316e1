// The application object of both programs. An exception that leaves an event handler, a slot, a
// timer or a network callback would end the program through Qt; here it is reported in German
// through the message service and the program goes on with the next event.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TSichereApplication : public QApplication
{
public:
    TSichereApplication(int& argc, char** argv);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    // Runs one delivery; an exception that leaves it is reported and gives false.
    static bool Zustellen(const std::function<bool()>& zustellung);
    // The message for an exception that left an event handler, from its own text.
    static QString MeldungsText(const QString& grund);
    // The text of the exception being handled (call inside a catch block).
    static QString Grund(const std::exception_ptr& ausnahme);
};
