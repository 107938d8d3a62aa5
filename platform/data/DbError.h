#pragma once
// Errors of the dataset layer itself (the engine's own come as fb::Error).

#include <QString>

#include <stdexcept>

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A value that does not fit the field's type.
class EConvertError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// The silent abort: ends an operation after its message; callers catch it without a word.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Opération abandonnée"; }
};

[[noreturn]] inline void Abort()
{
    throw EAbort();
}

// What an update statement that found no row reports: the row was changed or deleted elsewhere.
inline const QString MiseAJourEchouee = QStringLiteral("Mise à jour échouée");
