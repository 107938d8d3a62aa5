#include "AdvEdit.h"

#include "DecimalText.h"
#include "FieldBinder.h"
#include "Messages.h"

#include <QFocusEvent>

TAdvEdit::TAdvEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void TAdvEdit::SetTypeSaisie(TSaisie value)
{
    if (value == typeSaisie_)
        return;
    typeSaisie_ = value;
    const bool right = value == fsNumerique || value == fsMonetaire;
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

bool TAdvEdit::CheckMaxValue()
{
    if (MaxValue <= 0.0 || editType_ == etString)
        return true;
    const QString typed = NormalizedNumberText(text());
    if (typed.isEmpty())
        return true;
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok || value <= MaxValue)
        return true;
    MessageDlgErreur(QStringLiteral("La valeur doit être inférieure ou égale à ") + DecimalText(MaxValue));
    return false;
}

void TAdvEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup menu or another window taking the focus is no exit from the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !isVisible())
        return;
    if (!CheckMaxValue() || (exitCheck_ && !exitCheck_())) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    Q_EMIT Exit();
}

TDBAdvEdit::TDBAdvEdit(QWidget* parent)
    : TAdvEdit(parent)
    , binder_(new TFieldBinder(nullptr, this))
{
}

TDataSource* TDBAdvEdit::DataSource() const
{
    return binder_->DataSource();
}

void TDBAdvEdit::SetDataSource(TDataSource* source)
{
    binder_->SetDataSource(source);
}

void TDBAdvEdit::SetDataField(const QString& fieldName)
{
    dataField_ = fieldName;
    binder_->Unbind(this);
    if (!fieldName.isEmpty())
        binder_->Bind(this, fieldName);
}

TField* TDBAdvEdit::Field() const
{
    return binder_->Field(this);
}
