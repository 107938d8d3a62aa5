#pragma once
// The notice of the deposit form, in its five cases, as the help window and the printed notice
// both show it.

#include <QString>

#include <vector>

struct TCasNotice {
    QString Titre;
    QString Texte;
    // The lines of the form the case points to ("LIGNE 01", "LIGNE 05 et 06" ...).
    QStringList Lignes;
};

const std::vector<TCasNotice>& NoticeAcompteTVA();
