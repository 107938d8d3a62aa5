#pragma once
// The entry windows of units, families, sub-families and eco-participations, on
// the current row of their data module's query, which the opener has put in
// insert or edit state: "Enregistrer" posts and reads the list again on the
// same key, "Annuler" (after the question when the settings ask for it)
// reverts, "Fermer" closes; a row still being entered when the window closes is
// reverted. The refused checks of the data module focus the window's entries.

#include <QDialog>
#include <QStringList>

class QFormLayout;
class QPushButton;
class QWidget;
class TFieldBinder;
class TMdReference;

class TFrmSaisieRef : public QDialog {
    Q_OBJECT
public:
    TFrmSaisieRef(const QString& Nom, const QString& Titre, TMdReference* Module, const QStringList& Cles, int Creation, QWidget* parent);
    ~TFrmSaisieRef() override;

    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;
    const int Creation;

    void done(int Resultat) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // An edit bound to the field, on its own row with its label.
    QWidget* Entree(QWidget* Controle, const QString& Nom, const QString& Libelle, const QString& Champ, int Longueur = 0, const QString& Bulle = {});
    QFormLayout* Entrees;
    TFieldBinder* Binder;
    TMdReference* Module;

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void MajBoutons();
    QStringList cles_;
};
