#pragma once
// The boxes of the deposit notice in their order, with their captions on screen and on paper,
// and the headings of the notice's two sections.

#include <QString>

#include <vector>

struct TCaseAcompte {
    const char* Champ;
    QString Libelle; // in the entry window
    QString LibelleImprime;
    int Section; // 1 or 2
};

const std::vector<TCaseAcompte>& CasesAcompteTVA();
QString SectionAcompteTVA(int Section);
