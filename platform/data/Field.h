#pragma once
// A field of a dataset: its definition, and typed access to its value in the dataset's active
// record (the current one, the edit buffer, or the record being calculated).

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class TDataSet;

enum TFieldType { ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftCurrency, ftBoolean, ftDate, ftTime, ftDateTime, ftMemo, ftBlob };
enum TFieldKind { fkData, fkCalculated };

bool IsNumericFieldType(TFieldType type);
// Converts a value to what a field of that type stores; throws EConvertError.
QVariant ConvertFieldValue(TFieldType type, int size, const QVariant& value);

class TField {
public:
    TField(TDataSet& dataSet, const QString& name, TFieldType type, int size, TFieldKind kind);

    TDataSet& DataSet() const { return *dataSet_; }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    TFieldKind FieldKind() const { return kind_; }
    int Index() const { return index_; }

    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& label) { label_ = label; }
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    // A "T"/"F" flag: grids show it as a tick box, never as its letter.
    bool Drapeau = false;

    bool IsNull() const;
    QVariant Value() const;
    QVariant OldValue() const; // as read from the database, null for a new record
    QString AsString() const;
    int AsInteger() const;
    qlonglong AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    // Assignments convert to the field's type, run OnValidate then OnChange.
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }

    // Texts for the user: through OnGetText when set; SetText goes through OnSetText when set.
    QString Text() const;
    QString DisplayText() const;
    void SetText(const QString& text);

    std::function<void(TField& Sender)> OnChange;
    std::function<void(TField& Sender)> OnValidate;
    std::function<void(TField& Sender, QString& Text, bool DisplayText)> OnGetText;
    std::function<void(TField& Sender, const QString& Text)> OnSetText;

    // Converts a value to what a field of this type stores; throws EConvertError.
    QVariant Convert(const QVariant& value) const;

private:
    friend class TDataSet;
    QString DefaultText() const;

    TDataSet* dataSet_;
    QString name_;
    QString label_;
    TFieldType type_;
    int size_;
    TFieldKind kind_;
    int index_ = -1;
};

// A coded field shown by its labels: the display text of a code is its label, that of a code
// without one the code itself; the text for editing stays the code.
void LibellerCodes(TField& Champ, const std::vector<std::pair<QString, QString>>& Libelles);
