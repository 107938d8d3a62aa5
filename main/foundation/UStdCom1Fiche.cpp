/*
 * Gives the focus to a control after showing what contains it, and runs screen commands so that
 * their exceptions end in a message. Both ExecuterCommande forms share one try block and differ
 * only in what they pass to MontrerEchecEcriture.
 */
#include "UStdCom1Fiche.h"

#include "UStdCom1.h"

#include <QStackedWidget>
#include <QWidget>

bool FocusControle(QWidget* Controle)
{
    if (!Controle)
        return false;
    QList<QWidget*> conteneurs;
    for (QWidget* w = Controle->parentWidget(); w; w = w->parentWidget()) {
        // Prepending puts the window first, so each parent is shown before its children.
        conteneurs.prepend(w);
        if (w->isWindow())
            break;
    }
    for (QWidget* w : conteneurs) {
        // A page that is not the one its pager shows stops the walk there.
        if (auto* pager = qobject_cast<QStackedWidget*>(w->parentWidget()); pager && pager->currentWidget() != w)
            return false;
        w->setVisible(true);
    }
    // A control that is disabled or refuses the focus is left alone, and the result is still true.
    if (Controle->focusPolicy() != Qt::NoFocus && Controle->isEnabled())
        Controle->setFocus();
    return true;
}

namespace {

template <class Echec> bool executer(const std::function<void()>& Commande, Echec montrer)
{
    try {
        Commande();
        return true;
    } catch (const std::exception& e) {
        montrer(e);
    }
    return false;
}

} // namespace

bool ExecuterCommande(const std::function<void()>& Commande, TDataSet& DataSet, const QStringList& Cles, TCle Cle)
{
    return executer(Commande, [&](const std::exception& e) { MontrerEchecEcriture(e, DataSet, Cles, Cle); });
}

bool ExecuterCommande(const std::function<void()>& Commande)
{
    return executer(Commande, [](const std::exception& e) { MontrerEchecEcriture(e); });
}
