#pragma once
// The fixture of a book's statistics: the fiscal years 2024, 2025 and 2026 (IDs 1 to 3), the last
// one current, the company "Atelier Brenvo"; the selection screen driven and its statements
// exported through the preview into the results folder.

#include "ParametersFixture.h"

#include <QString>
#include <QWidget>

#include <functional>

struct StatistiquesFixture : ParametersFixture {
    void SetUp() override;

    // Opens the screen Nom through Afficher, runs Action on it, then closes it with "Fermer".
    static void ecran(const QString& Nom, const std::function<void()>& Afficher, const std::function<void(QWidget*)>& Action);
    // On the open screen, "Imprimer" with the preview chosen, whose "PDF" button exports the file
    // Fichier of the results folder; the text of the file, empty when none was written.
    QString exporter(QWidget* Fiche, const QString& Fichier);
};
