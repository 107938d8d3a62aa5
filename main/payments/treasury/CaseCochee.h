#pragma once
// A grid column of "T" or "F" painted as a tick box, ticked for "T", without its text. A
// delegate, so that the grid keeps the model (and the cursor link) its list gave it.

#include <QStyledItemDelegate>

class TCaseCochee : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        Option->features |= QStyleOptionViewItem::HasCheckIndicator;
        Option->checkState = Index.data(Qt::DisplayRole).toString() == QLatin1String("T") ? Qt::Checked : Qt::Unchecked;
        Option->text.clear();
    }
};
