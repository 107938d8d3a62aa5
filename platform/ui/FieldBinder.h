#pragma once
// Ties controls to the fields of a data source's dataset. A bound control shows its field in the
// current record and follows scrolling, data and state changes. What the user types puts the
// dataset into edit mode (when the source allows it) and is written through the field when the
// control is left, so the field's conversion and checks speak at that moment; a refused value keeps
// the focus in the control. A control that cannot take a value (dataset closed or not editable,
// field read-only) gives back the field's value at once.

#include "DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// What a bound combo box keeps in its field: the text shown, or the data of the chosen item (a key).
enum class TComboValue { Text, ItemData };

class TFieldBinder : public QObject {
    Q_OBJECT
public:
    explicit TFieldBinder(TDataSource* source = nullptr, QObject* parent = nullptr);
    ~TFieldBinder() override;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);

    // The field's Text while the edit has the focus and may change it, its DisplayText otherwise;
    // the typed text goes through SetText on leaving or Enter; Escape brings the field's text back.
    void Bind(QLineEdit* edit, const QString& fieldName);
    // Ticked is "T"; a click writes "T" or "F" at once.
    void Bind(QCheckBox* box, const QString& fieldName);
    // A choice in the list is written at once, the text typed into an editable one on leaving.
    void Bind(QComboBox* combo, const QString& fieldName, TComboValue value = TComboValue::Text);
    // Memo fields, written on leaving; the rich-text editor keeps HTML (an empty text when empty).
    void Bind(QPlainTextEdit* memo, const QString& fieldName);
    void Bind(QTextEdit* editor, const QString& fieldName);
    // Shows the field's DisplayText.
    void Bind(QLabel* label, const QString& fieldName);
    void Unbind(QWidget* control);

    // The field of a bound control; null while the dataset is closed or has no such field.
    TField* Field(const QWidget* control) const;
    // Shows the current record again in every control, dropping what was typed and not written.
    void Refresh();
    // Writes what was typed and not written yet. False after the message, with the focus on that
    // control. An action that posts without taking the focus calls it first.
    bool UpdateRecord();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Edit, Check, Combo, Memo, Rich, Label };
    struct Binding {
        QPointer<QWidget> control;
        QString fieldName;
        Kind kind;
        TComboValue comboValue = TComboValue::Text;
        bool modified = false; // typed and not written yet
        QString shownHtml; // what the rich-text editor was given, so a refresh does not reset it
    };

    void Add(QWidget* control, const QString& fieldName, Kind kind, TComboValue comboValue = TComboValue::Text);
    Binding* Find(const QObject* control) const;
    TField* FieldOf(const Binding& binding) const;
    bool MayWrite(const Binding& binding) const;
    bool EnsureEditing(Binding& binding);
    void UserChanged(QObject* control, bool writeNow);
    bool Accepts(Binding& binding);
    bool Commit(Binding& binding);
    void Show(Binding& binding);
    void ShowAll();

    QPointer<TDataSource> source_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    QWidget* keep_ = nullptr; // the control whose change is putting the dataset into edit mode
    bool showing_ = false;
};
