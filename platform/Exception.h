#pragma once
// The exception type the platform raises for failures the program leaves to
// the default handler (a picture that does not decode, a text that is no
// number). Its message is shown to the user as it stands.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};
