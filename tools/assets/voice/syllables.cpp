/*
 * Holds the fixed list of speakable pinyin syllables and answers questions about it. The list is
 * split and sorted once, on first use, and isSyllable() searches it by halves. standaloneFinal()
 * is a separate step for callers that have a bare final: it gives a spelling that the list
 * contains.
 */
#include "syllables.h"

#include <algorithm>
#include <sstream>

namespace quillpad::voice {
namespace {

// The syllables of standard Mandarin: those the clip set covers, and the eleven it lacks that are built from
// other clips (chuai, den, ei, kei, lia, nen, nou, ong, rua, sei, zhei).
constexpr std::string_view kSyllables =
    "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao ce cen "
    "ceng cha chai chan chang chao che chen cheng chi chong chou chu chuai chuan chuang chui chun chuo ci cong cou "
    "cu cuan cui cun cuo da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou du duan dui dun "
    "duo "
    "e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua guai "
    "guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji jia "
    "jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke kei ken keng kong kou ku kua kuai "
    "kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu long lou lu luan "
    "lun luo lü lüe ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao "
    "ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nü nüe o ong ou pa pai pan pang pao pei "
    "pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun ran "
    "rang rao re ren reng ri rong rou ru rua ruan rui run ruo sa sai san sang sao se sei sen seng sha shai shan shang "
    "shao "
    "she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo ta tai "
    "tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi "
    "xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yai yan yang yao ye yi yin ying yo yong you yu "
    "yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu "
    "zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo ê";

std::vector<std::string> splitInventory() {
    std::vector<std::string> out;
    // Extraction splits at whitespace, which is why each piece of the literal ends in a space:
    // adjacent literals are joined with nothing between, and "cen" and "ceng" would otherwise be
    // read as "cenceng".
    std::istringstream in{std::string(kSyllables)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    // binary_search() needs this order. It goes by bytes, so ü and ê come after z in UTF-8: "lü"
    // follows "luo". A syllable can thus be added anywhere in the literal.
    std::sort(out.begin(), out.end());
    return out;
}

struct FinalAlias {
    std::string_view final;
    std::string_view syllable;
};

// A final taught on its own is read as the syllable that writes it with y or w.
constexpr FinalAlias kFinals[] = {
    {"i", "yi"},      {"u", "wu"},    {"ü", "yu"},    {"ia", "ya"},     {"ie", "ye"},     {"iao", "yao"},
    {"iu", "you"},    {"iou", "you"}, {"ian", "yan"}, {"in", "yin"},    {"iang", "yang"}, {"ing", "ying"},
    {"iong", "yong"}, {"ua", "wa"},   {"uo", "wo"},   {"uai", "wai"},   {"ui", "wei"},    {"uei", "wei"},
    {"uan", "wan"},   {"un", "wen"},  {"uen", "wen"}, {"uang", "wang"}, {"ueng", "weng"}, {"üe", "yue"},
    {"üan", "yuan"},  {"ün", "yun"},
};

}  // namespace

const std::vector<std::string>& syllableInventory() {
    // A function-local static is initialised once even when several threads arrive together, and
    // the returned reference stays valid until the program ends.
    static const std::vector<std::string> inventory = splitInventory();
    return inventory;
}

// Matches byte for byte: "lü" is found, while "lv", "Ma" and "ma3" are not.
bool isSyllable(std::string_view pinyin) {
    const auto& all = syllableInventory();
    return std::binary_search(all.begin(), all.end(), pinyin);
}

// No key of the alias table is itself in the inventory, so real syllables such as "ou" or "er"
// come back unchanged, as does unknown text. In that case the result views the caller's own
// characters and must not outlive them; a mapped result such as "wei" for "ui" views a literal.
std::string_view standaloneFinal(std::string_view pinyin) {
    for (const auto& alias : kFinals) {
        if (alias.final == pinyin) {
            return alias.syllable;
        }
    }
    return pinyin;
}

}  // namespace quillpad::voice
