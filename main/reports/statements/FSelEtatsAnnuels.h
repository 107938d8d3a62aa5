#pragma once
// The period dialogs of the three statements of the year ("FrmSelCptResultat", "FrmSelBilan",
// "FrmSelSIG"); each opens its screen on the dates checked, and closes when the screen closes.

#include "FSelRapport.h"

#include <functional>

class TMdEtatAnnuel;

class TFrmSelEtatAnnuel : public TFrmSelRapport {
    Q_OBJECT
public:
    // Ouvrir shows the statement's screen modally over the dialog.
    using TOuvrir = std::function<void(TMdEtatAnnuel& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)>;
    TFrmSelEtatAnnuel(const TTextesSelRapport& Textes, TMdEtatAnnuel* Module, TOuvrir Ouvrir, QWidget* parent);

    TMdEtatAnnuel* const Module;

protected:
    void Executer(const QDate& Debut, const QDate& Fin) override;

private:
    TOuvrir ouvrir_;
};

// The dialogs, modal, from the main window.
void AfficherSelCptResultat(QWidget* parent);
void AfficherSelBilan(QWidget* parent);
void AfficherSelSIG(QWidget* parent);
