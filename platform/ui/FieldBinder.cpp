#include "FieldBinder.h"

#include "AdvEdit.h"
#include "DataSource.h"
#include "DbError.h"
#include "Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

#include <algorithm>

namespace {

// What QLineEdit allows when nobody set a length.
constexpr int defaultMaxLength = 32767;

bool Editing(const TDataSet& dataSet)
{
    return dataSet.State() == dsEdit || dataSet.State() == dsInsert;
}

} // namespace

TFieldBinder::TFieldBinder(TDataSource* source, QObject* parent)
    : QObject(parent)
{
    SetDataSource(source);
}

TFieldBinder::~TFieldBinder()
{
    if (source_)
        source_->RemoveUpdaters(this);
    for (const auto& binding : bindings_)
        if (auto* adv = qobject_cast<TAdvEdit*>(binding->control.data()))
            adv->exitCheck_ = nullptr;
}

void TFieldBinder::SetDataSource(TDataSource* source)
{
    if (source_) {
        disconnect(source_, nullptr, this, nullptr);
        source_->RemoveUpdaters(this);
    }
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::StateChange, this, &TFieldBinder::ShowAll);
        connect(source_, &TDataSource::DataChange, this, &TFieldBinder::ShowAll);
        // A post from a shortcut or a tool button that keeps the focus writes the typed text first.
        source_->AddUpdater(this, [this] { return UpdateRecord(); });
    }
    ShowAll();
}

void TFieldBinder::Add(QWidget* control, const QString& fieldName, Kind kind, TComboValue comboValue)
{
    Unbind(control);
    auto binding = std::make_unique<Binding>();
    binding->control = control;
    binding->fieldName = fieldName;
    binding->kind = kind;
    binding->comboValue = comboValue;
    bindings_.push_back(std::move(binding));
    connect(control, &QObject::destroyed, this,
        [this, control] { std::erase_if(bindings_, [control](const auto& b) { return !b->control || b->control.data() == control; }); });
    Show(*bindings_.back());
}

void TFieldBinder::Bind(QLineEdit* edit, const QString& fieldName)
{
    Add(edit, fieldName, Kind::Edit);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { UserChanged(edit, false); });
    // The edit checks its own bound first and writes through us only when it passes.
    if (auto* adv = qobject_cast<TAdvEdit*>(edit))
        adv->exitCheck_ = [this, adv] {
            Binding* binding = Find(adv);
            return !binding || Commit(*binding);
        };
    edit->installEventFilter(this);
}

void TFieldBinder::Bind(QCheckBox* box, const QString& fieldName)
{
    Add(box, fieldName, Kind::Check);
    connect(box, &QAbstractButton::clicked, this, [this, box] { UserChanged(box, true); });
}

void TFieldBinder::Bind(QComboBox* combo, const QString& fieldName, TComboValue value)
{
    Add(combo, fieldName, Kind::Combo, value);
    connect(combo, &QComboBox::activated, this, [this, combo] { UserChanged(combo, true); });
    if (QLineEdit* edit = combo->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this, combo] { UserChanged(combo, false); });
        connect(edit, &QLineEdit::editingFinished, this, [this, combo] {
            Binding* binding = Find(combo);
            if (binding && binding->modified && !Commit(*binding))
                combo->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TFieldBinder::Bind(QPlainTextEdit* memo, const QString& fieldName)
{
    Add(memo, fieldName, Kind::Memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { UserChanged(memo, false); });
    memo->installEventFilter(this);
}

void TFieldBinder::Bind(QTextEdit* editor, const QString& fieldName)
{
    Add(editor, fieldName, Kind::Rich);
    connect(editor, &QTextEdit::textChanged, this, [this, editor] { UserChanged(editor, false); });
    editor->installEventFilter(this);
}

void TFieldBinder::Bind(QLabel* label, const QString& fieldName)
{
    Add(label, fieldName, Kind::Label);
}

void TFieldBinder::Unbind(QWidget* control)
{
    const auto it = std::find_if(bindings_.begin(), bindings_.end(), [control](const auto& b) { return b->control.data() == control; });
    if (it == bindings_.end())
        return;
    control->removeEventFilter(this);
    disconnect(control, nullptr, this, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        disconnect(combo->lineEdit(), nullptr, this, nullptr);
    if (auto* adv = qobject_cast<TAdvEdit*>(control))
        adv->exitCheck_ = nullptr;
    bindings_.erase(it);
}

TFieldBinder::Binding* TFieldBinder::Find(const QObject* control) const
{
    const auto it = std::find_if(bindings_.begin(), bindings_.end(), [control](const auto& b) { return b->control.data() == control; });
    return it == bindings_.end() ? nullptr : it->get();
}

TField* TFieldBinder::Field(const QWidget* control) const
{
    const Binding* binding = Find(control);
    return binding ? FieldOf(*binding) : nullptr;
}

TField* TFieldBinder::FieldOf(const Binding& binding) const
{
    TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(binding.fieldName);
}

bool TFieldBinder::MayWrite(const Binding& binding) const
{
    const TField* field = FieldOf(binding);
    if (!field || field->ReadOnly || field->FieldKind() != fkData || binding.kind == Kind::Label)
        return false;
    return Editing(field->DataSet()) || source_->AutoEdit;
}

bool TFieldBinder::EnsureEditing(Binding& binding)
{
    if (!MayWrite(binding))
        return false;
    TDataSet& dataSet = FieldOf(binding)->DataSet();
    if (Editing(dataSet))
        return true;
    // The control keeps what the user just did while the other controls follow the new state.
    QScopedValueRollback<QWidget*> keep(keep_, binding.control.data());
    try {
        dataSet.Edit();
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return false;
    }
    return Editing(dataSet);
}

void TFieldBinder::UserChanged(QObject* control, bool writeNow)
{
    if (showing_)
        return;
    Binding* binding = Find(control);
    if (!binding)
        return;
    if (!EnsureEditing(*binding)) {
        Show(*binding);
        return;
    }
    binding->modified = true;
    if (writeNow && !Commit(*binding))
        Show(*binding);
}

bool TFieldBinder::Accepts(Binding& binding)
{
    if (auto* adv = qobject_cast<TAdvEdit*>(binding.control.data()))
        return adv->CheckMaxValue();
    return true;
}

bool TFieldBinder::Commit(Binding& binding)
{
    QWidget* control = binding.control;
    if (!control)
        return true;
    if (!binding.modified || !EnsureEditing(binding)) {
        Show(binding);
        return true;
    }
    TField* field = FieldOf(binding);
    try {
        switch (binding.kind) {
        case Kind::Edit:
            field->SetText(static_cast<QLineEdit*>(control)->text());
            break;
        case Kind::Check:
            field->SetAsString(static_cast<QCheckBox*>(control)->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
            break;
        case Kind::Combo: {
            auto* combo = static_cast<QComboBox*>(control);
            if (binding.comboValue == TComboValue::ItemData)
                field->SetValue(combo->currentData());
            else
                field->SetText(combo->currentText());
            break;
        }
        case Kind::Memo:
            field->SetText(static_cast<QPlainTextEdit*>(control)->toPlainText());
            break;
        case Kind::Rich: {
            auto* editor = static_cast<QTextEdit*>(control);
            field->SetText(editor->document()->isEmpty() ? QString() : editor->toHtml());
            break;
        }
        case Kind::Label:
            break;
        }
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return false;
    }
    Show(binding);
    return true;
}

void TFieldBinder::Show(Binding& binding)
{
    QScopedValueRollback<bool> showing(showing_, true);
    const bool wasModified = std::exchange(binding.modified, false);
    QWidget* control = binding.control;
    if (!control)
        return;
    const TField* field = FieldOf(binding);
    switch (binding.kind) {
    case Kind::Edit: {
        auto* edit = static_cast<QLineEdit*>(control);
        const bool editing = edit->hasFocus() && !edit->isReadOnly() && MayWrite(binding);
        const QString text = !field ? QString() : editing ? field->Text() : field->DisplayText();
        if (edit->text() != text)
            edit->setText(text);
        if (field && field->DataType() == ftString && field->Size() > 0 && edit->maxLength() == defaultMaxLength)
            edit->setMaxLength(field->Size());
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(control)->setChecked(
            field && (field->DataType() == ftBoolean ? field->AsBoolean() : field->AsString() == QStringLiteral("T")));
        break;
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(control);
        if (binding.comboValue == TComboValue::ItemData) {
            int index = -1;
            if (field && !field->IsNull())
                for (int i = 0; i < combo->count() && index < 0; ++i)
                    if (combo->itemData(i).toString() == field->AsString())
                        index = i;
            combo->setCurrentIndex(index);
        } else {
            const QString text = field ? field->Text() : QString();
            combo->setCurrentIndex(combo->findText(text));
            if (combo->isEditable())
                combo->setEditText(text);
        }
        break;
    }
    case Kind::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(control);
        const QString text = field ? field->Text() : QString();
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
        break;
    }
    case Kind::Rich: {
        auto* editor = static_cast<QTextEdit*>(control);
        const QString html = field ? field->AsString() : QString();
        if (wasModified || html != binding.shownHtml) {
            if (Qt::mightBeRichText(html))
                editor->setHtml(html);
            else
                editor->setPlainText(html);
            binding.shownHtml = html;
        }
        break;
    }
    case Kind::Label:
        static_cast<QLabel*>(control)->setText(field ? field->DisplayText() : QString());
        break;
    }
}

void TFieldBinder::ShowAll()
{
    for (const auto& binding : bindings_)
        if (binding->control && binding->control != keep_)
            Show(*binding);
}

void TFieldBinder::Refresh()
{
    ShowAll();
}

bool TFieldBinder::UpdateRecord()
{
    for (const auto& binding : bindings_) {
        if (!binding->control || !binding->modified)
            continue;
        if (!Accepts(*binding) || !Commit(*binding)) {
            binding->control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool TFieldBinder::eventFilter(QObject* watched, QEvent* event)
{
    Binding* binding = Find(watched);
    if (!binding)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Entering an edit shows the field's editing text.
        if (binding->kind == Kind::Edit && !binding->modified)
            Show(*binding);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || qobject_cast<TAdvEdit*>(watched))
            break;
        // The control finishes losing the focus before a refused value gives it back.
        watched->event(event);
        if (!Commit(*binding))
            static_cast<QWidget*>(watched)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && binding->modified) {
            Show(*binding);
            if (binding->kind == Kind::Edit)
                static_cast<QLineEdit*>(watched)->selectAll();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && binding->kind == Kind::Edit)
            return !(Accepts(*binding) && Commit(*binding));
        break;
    }
    default:
        break;
    }
    return false;
}
