package com.qz.lib.contact;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class ContactListTest {
    @TempDir Path folder;

    @Test
    void theAddressBookHasOneContactALineWithItsNameBeforeTheLastTab() throws IOException {
        Path book = folder.resolve("Contacts.txt");
        Files.writeString(book,
            "# Name<TAB>number\n"
                + "Ann\t+86 138-0013-8000\n"
                + "\n"
                + "  Zo\u00eb \uD83D\uDE00 \t (555) 010-9999 \r\n"
                + "Tab\tin name\t12345\n"
                + "5550100\n",
            StandardCharsets.UTF_8);
        List<ContactList.ContactInfo> read = ContactList.read(book.toFile());
        assertEquals(4, read.size());
        assertEquals("Ann", read.get(0).getName());
        assertEquals("+86 138-0013-8000", read.get(0).getNumber());
        assertEquals("Zo\u00eb \uD83D\uDE00", read.get(1).getName());
        assertEquals("(555) 010-9999", read.get(1).getNumber());
        assertEquals("Tab\tin name", read.get(2).getName());
        assertEquals("", read.get(3).getName());
        assertEquals("5550100", read.get(3).getNumber());
    }

    @Test
    void withoutABookThereAreNoContacts() {
        assertTrue(ContactList.read(new File(folder.toFile(), "none.txt")).isEmpty());
    }
}
