#include "Controles.h"

#include "FSelection.h"
#include "FieldBinder.h"
#include "UClassesDates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLineEdit* Saisie(const char* Nom, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Nom));
    return edit;
}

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

QCheckBox* Case(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* c = new QCheckBox(Texte, Parent);
    c->setObjectName(QLatin1String(Nom));
    return c;
}

QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* b = new QPushButton(Texte, Parent);
    b->setObjectName(QLatin1String(Nom));
    b->setAutoDefault(false);
    b->setMinimumSize(120, 32);
    return b;
}

QLabel* Libelle(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

QButtonGroup* GroupeChoix(const char* Nom, const QStringList& Textes, QWidget* Parent)
{
    auto* groupe = new QButtonGroup(Parent);
    groupe->setObjectName(QLatin1String(Nom));
    for (int i = 0; i < Textes.size(); ++i) {
        auto* r = new QRadioButton(Textes[i], Parent);
        r->setObjectName(QLatin1String(Nom) + QString::number(i));
        groupe->addButton(r, i);
    }
    return groupe;
}
