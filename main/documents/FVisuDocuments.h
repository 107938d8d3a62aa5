#pragma once
// "Liste des documents rattachés": the attached documents of a record, searched by type and name,
// opened, deleted with or without their file.

#include "ProprietaireDocument.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrille;
class TMdVisuDocument;
class TNavigation;

class TFrmVisuDocuments : public QDialog {
    Q_OBJECT
public:
    TFrmVisuDocuments(QWidget* Owner, const TProprietaireDocument& Proprietaire);

    TMdVisuDocument* Module;
    TGrille* DbgDocuments;
    TNavigation* Navigation;
    QLineEdit *EdRechType, *EdRechLibelle;
    QPushButton *BtnSupprimer, *BtnVisualiser, *BtnFermer;

    void ActiverNavigation();
    void ActiverActions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RechercherDocuments();
    void Supprimer();
    void Visualiser();

    TProprietaireDocument proprietaire_;
};

// The list, modal over the caller.
void VisualiserDocuments(QWidget* Appelant, const TProprietaireDocument& Proprietaire);
