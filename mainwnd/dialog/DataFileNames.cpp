// The data-file names of the pair.

#include "mainwnd/dialog/DataFileNames.h"

DataFileNames BuildDataFileNames(const std::u16string& d, LanguageId side1, LanguageId side2,
                                 const std::function<bool(const std::u16string&)>& exists)
{
    DataFileNames n;
    n.list1 = d + u"_l1_key.bin";
    n.list2 = d + u"_l2_key.bin";
    n.links1 = d + u"_l1l2_rc.bin";
    n.links2 = d + u"_l2l1_rc.bin";
    n.genderTable = d + u"_sex.bin";
    n.posTable = d + u"_pofs.bin";

    const bool spanishPair = side1 == 10 && side2 == 239;
    const bool singleKey = side2 == 237 || spanishPair;
    const bool singleRecord = side2 == 250 || side2 == 234 || side2 == 237 || spanishPair;

    n.transcriptionKey1 = d + u"_tr_key.bin";
    n.transcriptionKey2 = d + u"_tr_key2.bin";
    if (exists(n.transcriptionKey1)) {
        if (singleKey) {
            n.transcriptionKey2 = n.transcriptionKey1;
            n.transcriptionKey1.clear();
        }
    } else {
        n.transcriptionKey1 = exists(d + u"_tr_key1.bin") ? d + u"_tr_key1.bin" : std::u16string();
    }
    if (!singleKey && !exists(d + u"_tr_key2.bin"))
        n.transcriptionKey2.clear();

    n.transcriptionRecords1 = d + u"_tr_rc.bin";
    n.transcriptionRecords2 = d + u"_tr2_rc.bin";
    if (exists(n.transcriptionRecords1)) {
        if (singleRecord) {
            n.transcriptionRecords2 = n.transcriptionRecords1;
            n.transcriptionRecords1.clear();
        }
    } else {
        n.transcriptionRecords1 = exists(d + u"_tr1_rc.bin") ? d + u"_tr1_rc.bin" : std::u16string();
    }
    if (!singleRecord && !exists(d + u"_tr2_rc.bin"))
        n.transcriptionRecords2.clear();
    return n;
}
