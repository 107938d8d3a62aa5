#include "SaisieDate.h"

#include "FSelection.h"
#include "FieldBinder.h"
#include "UClassesDates.h"

#include <QFocusEvent>

namespace {

// Watches the entry ahead of its binder: a refused date keeps the focus, and the binder never
// writes it into the column, which would show a second message.
class ControleAvantEcriture : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Surveille, QEvent* Evenement) override
    {
        auto* date = static_cast<TDateSaisie*>(Surveille);
        return SortieDeChamp(*Evenement) && date->isVisible() && !date->Controler();
    }
};

} // namespace

QLineEdit* SaisieDate(const char* Nom, QWidget* Parent, TFieldBinder& Liaison, const char* Colonne)
{
    auto* edit = new TDateSaisie(ControleDate, Parent);
    edit->setObjectName(QLatin1String(Nom));
    edit->setMaxLength(10);
    Liaison.Bind(edit, QLatin1String(Colonne));
    // Installed after the binder's, so it runs first.
    edit->installEventFilter(new ControleAvantEcriture(edit));
    return edit;
}

bool SortieDeChamp(const QEvent& Evenement)
{
    if (Evenement.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason raison = static_cast<const QFocusEvent&>(Evenement).reason();
    return raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason;
}
