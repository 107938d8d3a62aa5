#include "OptionsLiees.h"

#include "Controles.h"
#include "FieldBinder.h"
#include "Legende.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

void AjouterOptions(QFormLayout* Formulaire, TFieldBinder* Binder, const TOption* Options, int Nombre, QWidget* Page)
{
    for (int i = 0; i < Nombre; ++i) {
        const TOption& o = Options[i];
        if (o.Genre == TGenre::Case) {
            QCheckBox* c = Case(o.Nom, QString(), Page);
            DefinirLegende(c, QString::fromUtf8(o.Texte));
            Binder->Bind(c, QLatin1String(o.Colonne));
            Formulaire->addRow(c);
        } else if (o.Genre == TGenre::Lecture) {
            QLabel* l = Libelle(o.Nom, QString(), Page);
            Binder->Bind(l, QLatin1String(o.Colonne));
            Formulaire->addRow(LegendeQt(QString::fromUtf8(o.Texte)), l);
        } else {
            QLineEdit* e = Saisie(o.Nom, Page);
            if (o.Genre == TGenre::Entier)
                e->setValidator(new QIntValidator(0, 32767, e));
            else
                e->setValidator(new QDoubleValidator(0, 1e6, 2, e));
            Binder->Bind(e, QLatin1String(o.Colonne));
            Formulaire->addRow(LegendeQt(QString::fromUtf8(o.Texte)), e);
        }
    }
}
