// Failures that end a user's operation where they happen. The window's error
// report shows their message and, below it, a detail in Russian that says
// where and why; nothing that changed before the failure is undone.
#pragma once

#include <QString>
#include <exception>
#include <string>

class OperationFailure : public std::exception
{
public:
    explicit OperationFailure(QString message, QString detail = QString())
        : m_message(std::move(message)), m_detail(std::move(detail)), m_utf8(m_message.toStdString()) {}
    const QString &message() const { return m_message; }
    // Where and why, for the report's second line; may be empty.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    QString m_detail;
    std::string m_utf8;
};

// An index outside a list: "List index out of bounds (%d)".
class ListIndexError : public OperationFailure
{
public:
    explicit ListIndexError(int index, QString detail = QString())
        : OperationFailure(QStringLiteral("List index out of bounds (%1)").arg(index), std::move(detail)) {}
};

// A text that is not a decimal number: "'%s' is not a valid integer value".
class ConvertError : public OperationFailure
{
public:
    explicit ConvertError(const QString &text, QString detail = QString())
        : OperationFailure(QStringLiteral("'%1' is not a valid integer value").arg(text), std::move(detail)) {}
};

// A file failure or a malformed number in a file, with its code:
// 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 106 "Invalid numeric input", else "I/O error %d".
class InOutError : public OperationFailure
{
public:
    explicit InOutError(int code, QString detail = QString())
        : OperationFailure(messageFor(code), std::move(detail)), m_code(code) {}
    // A system failure without a message of its own: "I/O error %d" whatever the
    // number, also where it equals one of the codes above (EIO is 5 on Linux).
    static InOutError other(int code, QString detail = QString())
    {
        return InOutError(code, QStringLiteral("I/O error %1").arg(code), std::move(detail));
    }
    int code() const { return m_code; }

    static QString messageFor(int code)
    {
        switch (code) {
        case 2: return QStringLiteral("File not found");
        case 3: return QStringLiteral("Invalid filename");
        case 4: return QStringLiteral("Too many open files");
        case 5: return QStringLiteral("File access denied");
        case 106: return QStringLiteral("Invalid numeric input");
        default: return QStringLiteral("I/O error %1").arg(code);
        }
    }

private:
    InOutError(int code, QString message, QString detail)
        : OperationFailure(std::move(message), std::move(detail)), m_code(code) {}
    int m_code;
};
