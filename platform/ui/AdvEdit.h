#pragma once
// The edit field of the screens: a line edit carrying the program's entry settings. Only the kind
// of entry (its alignment) and the upper bound (tested when the field is left) change behaviour;
// the other settings are kept for the screens that read them.

#include <QLineEdit>

#include <functional>
#include <optional>

class TDataSource;
class TField;
class TFieldBinder;

enum TSaisie { fsNormal = 0, fsNumerique = 1, fsDate = 2, fsMonetaire = 3, fsHeure = 4 };

// The edit's own entry type; an edit named plain text is never tested against MaxValue.
enum TEditType { etString, etNumeric, etFloat, etMoney };

class TAdvEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAdvEdit(QWidget* parent = nullptr);

    TSaisie TypeSaisie() const { return typeSaisie_; }
    // Numeric and money entries are right-aligned, the others left-aligned.
    void SetTypeSaisie(TSaisie value);
    // Empty until a screen names it: the edit is then tested against MaxValue like a number.
    std::optional<TEditType> EditType() const { return editType_; }
    void SetEditType(TEditType value) { editType_ = value; }

    double MaxValue = 0.0; // 0: no bound, otherwise tested on every edit not named plain text
    double MinValue = 0.0;
    int NbEntiers = 0;
    int NbDecimales = 0;
    bool BeepSiErreur = false;

Q_SIGNALS:
    // The field was left and its checks passed.
    void Exit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TFieldBinder;

    // False after the error box when the typed number is above MaxValue.
    bool CheckMaxValue();

    std::function<bool()> exitCheck_; // the data binding writes its field when the edit is left
    TSaisie typeSaisie_ = fsNormal;
    std::optional<TEditType> editType_;
};

// The edit bound to a field of a data source's dataset.
class TDBAdvEdit : public TAdvEdit {
    Q_OBJECT
public:
    explicit TDBAdvEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& fieldName);
    // Null while the dataset is closed or has no such field.
    TField* Field() const;

private:
    TFieldBinder* binder_;
    QString dataField_;
};
