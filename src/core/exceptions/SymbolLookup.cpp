/*
 * Turns a code address into a function name in three steps. FindImage asks the loader which image
 * holds the address, LoadSymbols reads that image's file into a sorted table, and
 * LocateFunctionInformation searches the table. Tables are kept in one process-wide cache under a
 * mutex and are all dropped once the loader reports that an image was unloaded. A file that cannot
 * be read or parsed yields an empty table, which is cached like any other.
 */
#include "core/exceptions/SymbolLookup.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Symbol {
    uintptr_t address;
    uint64_t size;
    uint32_t name;  // offset into the image's names
};

struct ImageSymbols {
    std::vector<Symbol> symbols;  // by address; equal addresses in table order
    std::string names;
};

struct ImageOf {
    uintptr_t address;
    uintptr_t base = 0;
    std::string path;
    bool found = false;
    unsigned long long removals = 0;
};

// Callback of dl_iterate_phdr: 0 moves on to the next image, 1 stops the walk with the query
// filled in.
int FindImage(struct dl_phdr_info* info, size_t, void* data)
{
    auto* query = static_cast<ImageOf*>(data);
    query->removals = info->dlpi_subs;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        // Subtracting first keeps the test correct even where begin + p_memsz would wrap.
        if (query->address >= begin && query->address - begin < ph.p_memsz) {
            query->base = info->dlpi_addr;
            // The loader gives the main program an empty name, so its file is reached through
            // /proc.
            query->path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : "/proc/self/exe";
            query->found = true;
            return 1;
        }
    }
    return 0;
}

// A read-only view of a whole file.
class MappedFile {
public:
    explicit MappedFile(const std::string& path)
    {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                mData = static_cast<const unsigned char*>(p);
                mSize = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping outlives the descriptor, so it can be closed at once.
        close(fd);
    }
    ~MappedFile()
    {
        if (mData) munmap(const_cast<unsigned char*>(mData), mSize);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // A pointer to n bytes at the offset, or nil when they are not all inside.
    const unsigned char* At(uint64_t offset, uint64_t n) const
    {
        // The offset is checked first so that mSize - offset cannot wrap. With 100 bytes, offset
        // 90 allows n = 10 but not 11.
        if (!mData || offset > mSize || n > mSize - offset) return nullptr;
        return mData + offset;
    }

private:
    const unsigned char* mData = nullptr;
    size_t mSize = 0;
};

template <typename T>
bool ReadStruct(const MappedFile& file, uint64_t offset, T& out)
{
    const unsigned char* p = file.At(offset, sizeof(T));
    if (!p) return false;
    // Copied rather than cast, because a file offset need not be aligned for T.
    std::memcpy(&out, p, sizeof(T));
    return true;
}

ImageSymbols LoadSymbols(const std::string& path, uintptr_t base)
{
    ImageSymbols image;
    MappedFile file(path);
    Elf64_Ehdr eh;
    if (!ReadStruct(file, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr))
        return image;

    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    for (uint16_t i = 0; i < eh.e_shnum; ++i)
        if (!ReadStruct(file, eh.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr), sections[i])) return image;

    const Elf64_Shdr* table = nullptr;
    // The outer loop goes over the wanted types, so a full table wins even when the dynamic one
    // comes first in the file.
    for (uint32_t wanted : {uint32_t(SHT_SYMTAB), uint32_t(SHT_DYNSYM)}) {
        for (const Elf64_Shdr& s : sections)
            if (s.sh_type == wanted) {
                table = &s;
                break;
            }
        if (table) break;
    }
    if (!table || table->sh_link >= sections.size() || table->sh_entsize != sizeof(Elf64_Sym)) return image;
    const Elf64_Shdr& strings = sections[table->sh_link];
    const unsigned char* names = file.At(strings.sh_offset, strings.sh_size);
    if (!names || strings.sh_size == 0) return image;
    image.names.assign(reinterpret_cast<const char*>(names), strings.sh_size);
    image.names.push_back('\0');  // every name ends inside, whatever the file holds

    // Addresses in an ET_DYN file are relative to where it was loaded: value 0x1139 at base
    // 0x7f0000000000 becomes 0x7f0000001139. Other files already hold absolute addresses.
    const uintptr_t relocation = eh.e_type == ET_DYN ? base : 0;
    const uint64_t count = table->sh_size / sizeof(Elf64_Sym);
    for (uint64_t i = 0; i < count; ++i) {
        Elf64_Sym sym;
        if (!ReadStruct(file, table->sh_offset + i * sizeof(Elf64_Sym), sym)) break;
        unsigned type = ELF64_ST_TYPE(sym.st_info);
        if ((type != STT_FUNC && type != STT_GNU_IFUNC) || sym.st_shndx == SHN_UNDEF || sym.st_value == 0) continue;
        if (sym.st_name >= strings.sh_size) continue;
        image.symbols.push_back({static_cast<uintptr_t>(sym.st_value + relocation), sym.st_size, sym.st_name});
    }
    // The search takes the last symbol at an address, so among aliases the one latest in the
    // file's table gives the name.
    std::stable_sort(image.symbols.begin(), image.symbols.end(),
                     [](const Symbol& a, const Symbol& b) { return a.address < b.address; });
    return image;
}

struct Cache {
    std::mutex lock;
    unsigned long long removals = 0;
    std::map<std::pair<std::string, uintptr_t>, std::unique_ptr<ImageSymbols>> images;
};

Cache& SymbolCache()
{
    // Never deleted, so lookups still work while static objects are being destroyed at exit.
    static Cache* cache = new Cache;
    return *cache;
}

} // namespace

bool LocateFunctionInformation(uintptr_t address, std::string* name, uint32_t* offset)
{
    ImageOf query;
    query.address = address;
    dl_iterate_phdr(FindImage, &query);
    if (!query.found) return false;

    Cache& cache = SymbolCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (query.removals != cache.removals) {
        // An image went away: another may now sit at its address.
        cache.images.clear();
        cache.removals = query.removals;
    }
    auto key = std::make_pair(query.path, query.base);
    auto it = cache.images.find(key);
    // Loading happens under the lock: other lookups wait, and no image is loaded twice for the
    // same key.
    if (it == cache.images.end())
        it = cache.images.emplace(key, std::make_unique<ImageSymbols>(LoadSymbols(query.path, query.base))).first;
    const ImageSymbols& image = *it->second;

    // Finds the first symbol beyond the address; the one before it is the candidate. With symbols
    // at 0x1000 and 0x1040, address 0x1010 gives the first, at offset 0x10.
    auto after = std::upper_bound(image.symbols.begin(), image.symbols.end(), address,
                                  [](uintptr_t a, const Symbol& s) { return a < s.address; });
    if (after == image.symbols.begin()) return false;
    const Symbol& symbol = *(after - 1);
    // Rejects gaps between functions: with size 0x30, 0x1035 is not in the symbol at 0x1000. A
    // symbol of size 0 is taken to reach up to the next one.
    if (symbol.size != 0 && address - symbol.address >= symbol.size) return false;
    if (name) *name = image.names.c_str() + symbol.name;
    if (offset) *offset = static_cast<uint32_t>(address - symbol.address);
    return true;
}
