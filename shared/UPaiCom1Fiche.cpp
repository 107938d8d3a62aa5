/*
 * Turns a form's tooltips on or off without touching their texts. AfficherHint records the choice
 * as a dynamic property on the form and on the kinds of controls ControleABulle accepts, then
 * installs one event filter, owned by the form, on the form and all its child widgets. The filter
 * reads the property when a tooltip is due, so a later call takes effect at once.
 */
#include "UPaiCom1Fiche.h"

#include "Grille.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

namespace {

const char* const ProprieteBulles = "ShowHint";

// Swallows the tooltip event of a control whose nearest switched ancestor (or itself) says no.
class FiltreBulles : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::ToolTip)
            return false;
        // A value cut by its column is the list's content, not a help bubble.
        if (auto* vue = qobject_cast<QAbstractItemView*>(objet->parent()); vue && vue->viewport() == objet
            && TAjustementColonnes::ValeurCoupee(*vue, vue->indexAt(static_cast<QHelpEvent*>(evenement)->pos())))
            return false;
        // A widget without the property takes the first answer found going up: a list's viewport
        // takes that of the list.
        for (auto* w = qobject_cast<QWidget*>(objet); w != nullptr; w = w->parentWidget()) {
            const QVariant afficher = w->property(ProprieteBulles);
            if (afficher.isValid()) {
                if (afficher.toBool())
                    return false;
                QToolTip::hideText();
                return true;
            }
        }
        return false;
    }
};

bool ControleABulle(const QWidget* w)
{
    // QLabel derives from QFrame, so it must be excluded explicitly to go on following its parent.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || (qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w));
}

} // namespace

void AfficherHint(QWidget* Form, bool Afficher)
{
    const QString nomFiltre = QStringLiteral("FiltreBulles");
    // A repeated call finds the filter by its name, and installing it again on the same object
    // does not double it. Widgets added to the form later are covered only by a new call.
    auto* filtre = Form->findChild<QObject*>(nomFiltre, Qt::FindDirectChildrenOnly);
    if (filtre == nullptr) {
        filtre = new FiltreBulles(Form);
        filtre->setObjectName(nomFiltre);
    }
    Form->setProperty(ProprieteBulles, Afficher);
    Form->installEventFilter(filtre);
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        if (ControleABulle(w))
            w->setProperty(ProprieteBulles, Afficher);
        w->installEventFilter(filtre);
    }
}
