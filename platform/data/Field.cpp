#include "Field.h"

#include "DataSet.h"
#include "DecimalText.h"

#include <cmath>

bool IsNumericFieldType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftFloat || type == ftCurrency;
}

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        for (const char* format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
            if (dt.isValid())
                return dt;
        }
        return {};
    }
    default:
        return value.toDateTime();
    }
}

} // namespace

TField::TField(TDataSet& dataSet, const QString& name, TFieldType type, int size, TFieldKind kind)
    : dataSet_(&dataSet)
    , name_(name)
    , type_(type)
    , size_(size)
    , kind_(kind)
{
}

QVariant TField::Value() const
{
    return dataSet_->ActiveValue(*this);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

QVariant TField::OldValue() const
{
    const auto* record = dataSet_->ActiveRecord();
    if (!record || index_ >= int(record->original.size()))
        return {};
    return record->original[index_];
}

QVariant ConvertFieldValue(TFieldType type_, int size_, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (type_) {
    case ftString: {
        QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
            : value.typeId() == QMetaType::QDate           ? value.toDate().toString(dateFormat)
                                                           : value.toString();
        if (size_ > 0 && text.size() > size_)
            text.truncate(size_);
        return text;
    }
    case ftMemo:
        return value.toString();
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return type_ == ftLargeint ? QVariant(qlonglong(std::llround(value.toDouble()))) : QVariant(int(std::lround(value.toDouble())));
        if (value.typeId() == QMetaType::Bool)
            return type_ == ftLargeint ? QVariant(qlonglong(value.toBool())) : QVariant(int(value.toBool()));
        const QString text = value.typeId() == QMetaType::QString ? NormalizedNumberText(value.toString()) : value.toString();
        if (text.isEmpty())
            return {};
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || (type_ != ftLargeint && (n > INT_MAX || n < INT_MIN)))
            throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(value.toString()));
        return type_ == ftLargeint ? QVariant(n) : QVariant(int(n));
    }
    case ftFloat:
    case ftCurrency: {
        if (value.typeId() == QMetaType::QString) {
            const QString text = NormalizedNumberText(value.toString());
            if (text.isEmpty())
                return {};
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' n'est pas une valeur numérique correcte").arg(value.toString()));
            return d;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' n'est pas une valeur numérique correcte").arg(value.toString()));
        return d;
    }
    case ftBoolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toUpper();
            if (t.isEmpty())
                return {};
            return t.startsWith(QChar('T')) || t.startsWith(QChar('Y')) || t.startsWith(QChar('O')) || t == QStringLiteral("1");
        }
        return value.toBool();
    }
    case ftDate: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            throw EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(value.toString()));
        return dt.date();
    }
    case ftDateTime: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            throw EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(value.toString()));
        return dt;
    }
    case ftTime: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        for (const char* format : {"hh:mm:ss", "hh:mm", "h:mm"}) {
            const QTime t = QTime::fromString(text, QString::fromLatin1(format));
            if (t.isValid())
                return t;
        }
        throw EConvertError(QStringLiteral("'%1' n'est pas une heure correcte").arg(text));
    }
    case ftBlob:
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    }
    return value;
}

QVariant TField::Convert(const QVariant& value) const
{
    return ConvertFieldValue(type_, size_, value);
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    switch (type_) {
    case ftFloat:
    case ftCurrency:
        return DecimalText(v.toDouble());
    case ftBoolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate:
        return v.toDate().toString(dateFormat);
    case ftDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(dateFormat) : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case ftTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case ftBlob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    return ConvertFieldValue(ftInteger, 0, v).toInt();
}

qlonglong TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    return ConvertFieldValue(ftLargeint, 0, v).toLongLong();
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0.0;
    return ConvertFieldValue(ftFloat, 0, v).toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (type_ == ftString || type_ == ftMemo) {
        const QString t = v.toString();
        return !t.isEmpty() && QStringLiteral("TtYy").contains(t[0]);
    }
    return v.toBool();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    return toDateTime(v);
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void TField::SetValue(const QVariant& value)
{
    dataSet_->SetActiveValue(*this, value);
}

QString TField::DefaultText() const
{
    return AsString();
}

QString TField::Text() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField&>(*this), text, false);
        return text;
    }
    return DefaultText();
}

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField&>(*this), text, true);
        return text;
    }
    return DefaultText();
}

void TField::SetText(const QString& text)
{
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetValue(text);
}

void LibellerCodes(TField& Champ, const std::vector<std::pair<QString, QString>>& Libelles)
{
    Champ.OnGetText = [Libelles](TField& Sender, QString& Texte, bool DisplayText) {
        Texte = Sender.AsString();
        if (!DisplayText)
            return;
        for (const auto& [code, libelle] : Libelles)
            if (code == Texte) {
                Texte = libelle;
                return;
            }
    };
}
