#pragma once
// The pattern of the entry dialogs of the reference lists: controls bound to the list's current
// row, which the list has put in insert or edit state; "Enregistrer" posts and reads the list
// again on the same key, "Annuler" (after the question when the settings ask for it) reverts,
// "Fermer" closes. The refused checks of the data module focus the dialog's entries.

#include "FicheClientVue.h"

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QPushButton;
class TDataSource;
class TFieldBinder;
class TSQuery;

class TFrmSaisieReference : public QDialog, public TFicheClientVue {
    Q_OBJECT
public:
    TFrmSaisieReference(const QString& Nom, const QString& Titre, TSQuery* DataSet, const QStringList& Cles, QWidget* parent);
    ~TFrmSaisieReference() override;

    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;

    void MontrerControle(const QString& Page, const QString& Controle) override;
    // However the dialog closes, a row still being entered is reverted: the list never keeps a
    // half-entered row that a later command would post.
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Where the dialog lays out its entries, one row each, label then control.
    QGridLayout* Entrees;
    TDataSource* Source;
    TFieldBinder* Binder;
    TSQuery* Table;
    // Escape works as "Annuler" (with its question) rather than as "Fermer".
    bool EchapAnnule = false;
    // Where the dialog tells its data module that it is open.
    virtual void Inscrire(TFicheClientVue* Vue) = 0;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();

private:
    QStringList cles_;
};
