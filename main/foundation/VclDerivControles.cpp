/*
 * Paints a label with optional relief and a hover font, and ties a text and a combo box to dataset
 * fields. The label's setters store a value and ask for a repaint, and paintEvent reads them all.
 * The two data controls each own a TFieldBinder that links them to their field; the combo box also
 * fills its items from a second dataset, the list, and refreshes the binder after each filling.
 */
#include "VclDerivControles.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// The hover font starts as the label's own, so hovering changes nothing visible until
// SetHotTrackFont is called.
TSLabel::TSLabel(QWidget* parent)
    : QLabel(parent)
    , hotTrackFont_(font())
{
}

TSLabel::TSLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , hotTrackFont_(font())
{
}

void TSLabel::SetAShadeRightBottom(const QColor& value)
{
    if (value == shadeRightBottom_)
        return;
    shadeRightBottom_ = value;
    update();
}

void TSLabel::SetAShadeLeftTop(const QColor& value)
{
    // While shadeLTSet_ holds the colour at white, a new colour is ignored, not kept for later.
    if (shadeLTSet_ || value == shadeLeftTop_)
        return;
    shadeLeftTop_ = value;
    update();
}

void TSLabel::SetAHShadeOffSet(int value)
{
    if (value == hShadeOffSet_)
        return;
    hShadeOffSet_ = value;
    update();
}

void TSLabel::SetAVShadeOffSet(int value)
{
    if (value == vShadeOffSet_)
        return;
    vShadeOffSet_ = value;
    update();
}

void TSLabel::SetAShadeLTSet(bool value)
{
    // This return also protects the saved colour: a second true would save white over it. With red
    // set, true paints white and false brings red back.
    if (value == shadeLTSet_)
        return;
    shadeLTSet_ = value;
    if (value) {
        savedLeftTop_ = shadeLeftTop_;
        shadeLeftTop_ = Qt::white;
    } else {
        shadeLeftTop_ = savedLeftTop_;
    }
    update();
}

void TSLabel::SetAStyle3D(T3DEffect value)
{
    if (value == style3D_)
        return;
    style3D_ = value;
    update();
}

void TSLabel::SetHotTrackFont(const QFont& value)
{
    hotTrackFont_ = value;
    update();
}

bool TSLabel::event(QEvent* event)
{
    // A caption cut by the label's width is offered whole as the hint, unless the label has its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !text().isEmpty()
        && fontMetrics().horizontalAdvance(text()) >= contentsRect().width()) {
        // Qt delivers a ToolTip event as a QHelpEvent, which makes the cast valid.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void TSLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The ampersand marks a shortcut only for a label that gives the focus to a buddy.
    const int flags = int(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs | (buddy() ? Qt::TextShowMnemonic : 0);
    const QString caption = text();
    const auto draw = [&](int dx, int dy, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(area.translated(dx, dy), flags, caption);
    };
    // The relief copies go first, so that the caption drawn last at its true place covers them.
    // The sunken and raised styles use the same one-pixel offsets with the two colours exchanged.
    switch (style3D_) {
    case Resit3d:
        draw(1, 1, shadeLeftTop_);
        draw(-1, -1, shadeRightBottom_);
        break;
    case Raised3d:
        draw(1, 1, shadeRightBottom_);
        draw(-1, -1, shadeLeftTop_);
        break;
    case Shadowed3d:
        draw(hShadeOffSet_, vShadeOffSet_, shadeRightBottom_);
        break;
    case Normal3d:
        break;
    }
    // The palette gives the grey text of a disabled label by itself.
    draw(0, 0, palette().color(foregroundRole()));
}

void TSLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (HotTrack && isEnabled() && !tracking_) {
        // Saved only when not already tracking; otherwise a second entry would save the hover font
        // as the normal one.
        normalFont_ = font();
        tracking_ = true;
        setFont(hotTrackFont_);
    }
}

void TSLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    // Given back even if the label was disabled meanwhile, so it never keeps the hot-track font.
    if (tracking_) {
        tracking_ = false;
        setFont(normalFont_);
    }
}

TSDBText::TSDBText(QWidget* parent)
    : QLabel(parent)
    , binder_(new TFieldBinder(nullptr, this))
{
}

void TSDBText::SetDataField(const QString& fieldName)
{
    dataField_ = fieldName;
    // The former binding goes first, so the label never follows two fields; an empty name leaves
    // it unbound.
    binder_->Unbind(this);
    if (!fieldName.isEmpty())
        binder_->Bind(this, fieldName);
}

TSDBLookupComboBox::TSDBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , binder_(new TFieldBinder(nullptr, this))
{
}

void TSDBLookupComboBox::SetLargeurLibelle(int Caracteres)
{
    // The width then follows the given number of characters, not the longest item of the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(Caracteres);
}

void TSDBLookupComboBox::SetDataField(const QString& fieldName)
{
    dataField_ = fieldName;
    binder_->Unbind(this);
    // The field is matched with the item's data, where FillList puts the key, and not with the
    // text shown.
    if (!fieldName.isEmpty())
        binder_->Bind(this, fieldName, TComboValue::ItemData);
}

void TSDBLookupComboBox::SetListSource(TDataSource* source)
{
    // Without this, the former source would go on refilling the list at each of its changes.
    if (listSource_)
        disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    // A row posted into the list only changes the list's state.
    if (listSource_) {
        connect(listSource_, &TDataSource::DataChange, this, &TSDBLookupComboBox::FillList);
        connect(listSource_, &TDataSource::StateChange, this, &TSDBLookupComboBox::FillList);
    }
    // Run for a null source too, which empties the list.
    FillList();
}

void TSDBLookupComboBox::SetKeyField(const QString& fieldName)
{
    keyField_ = fieldName;
    FillList();
}

void TSDBLookupComboBox::SetListField(const QString& fieldName)
{
    listField_ = fieldName;
    FillList();
}

void TSDBLookupComboBox::FillList()
{
    clear();
    TDataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    // A closed list, or a field name that is unknown or not set yet, leaves the combo box empty
    // without an error. The setters can therefore be called one at a time.
    if (list && list->Active()) {
        TField* key = list->FindField(keyField_);
        TField* shown = list->FindField(listField_);
        if (key && shown)
            for (int row = 0; row < list->RecordCount(); ++row)
                list->WithRecord(row, [&] { addItem(shown->DisplayText(), key->Value()); });
    }
    // The bound field's row is chosen again among the new items.
    binder_->Refresh();
}

// Sets up the list before the data side, so the items already exist when the field is bound and
// its key can be found among them. The combo box belongs to Parent, as any Qt child does.
TSDBLookupComboBox* ListeLiee(
    QWidget* Parent, const QString& Nom, TDataSource* Liste, const QString& Cle, const QString& Affiche, TDataSource* Donnees, const QString& Champ)
{
    auto* liste = new TSDBLookupComboBox(Parent);
    liste->setObjectName(Nom);
    liste->SetListSource(Liste);
    liste->SetKeyField(Cle);
    liste->SetListField(Affiche);
    liste->SetDataSource(Donnees);
    liste->SetDataField(Champ);
    return liste;
}
