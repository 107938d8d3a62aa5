#include "LectureListe.h"

#include "ModalDriver.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

QStringList TextesColonne(QWidget* Fenetre, const QString& Grille, int Colonne, int Role)
{
    QStringList textes;
    const auto* grille = Control<QTableView>(Fenetre, Grille);
    if (grille == nullptr)
        return textes;
    const QAbstractItemModel* modele = grille->model();
    for (int r = 0; r < modele->rowCount(); ++r)
        textes << modele->index(r, Colonne).data(Role).toString();
    return textes;
}

QList<bool> EtatsNavigation(QWidget* Fenetre)
{
    QList<bool> etats;
    for (const char* nom : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"}) {
        const auto* bouton = Control<QPushButton>(Fenetre, QString::fromLatin1(nom));
        etats << (bouton != nullptr && bouton->isEnabled());
    }
    return etats;
}
