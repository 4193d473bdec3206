package marlune.vistan;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFileAttributes;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.Set;

/**
 * Loads libnembra.so: from java.library.path when it is there, otherwise from the copy that
 * nembra.jar carries, unpacked with NembraHost.so beside it into a per-user cache folder
 * ($XDG_CACHE_HOME/nembra, else ~/.cache/nembra), one subfolder per content. The folder must
 * belong to the user and be writable by nobody else, and a file found there is loaded only when
 * its bytes are the jar's: no one else can slip a library into the JVM.
 */
final class NativeLibraries {
    private static final String RESOURCES = "/natives/linux-x86_64/";
    private static final String LIBRARY = "libnembra.so", HOST = "NembraHost.so";

    private NativeLibraries() {}

    static void load() {
        try {
            System.loadLibrary("nembra");
            return;
        } catch (UnsatisfiedLinkError notOnThePath) {
            if (NativeLibraries.class.getResource(RESOURCES + LIBRARY) == null) throw notOnThePath;
        }
        try {
            System.load(unpack().resolve(LIBRARY).toString());
        } catch (IOException failure) {
            throw new UnsatisfiedLinkError("cannot unpack Nembra's native libraries: " + failure.getMessage());
        }
    }

    /** The folder holding both libraries, as the jar carries them. */
    private static Path unpack() throws IOException {
        byte[] library = resource(LIBRARY), host = resource(HOST);
        Path folder = privateFolder(cacheRoot().resolve("nembra")).resolve(digest(library, host));
        privateFolder(folder);
        place(folder.resolve(HOST), host);
        place(folder.resolve(LIBRARY), library);
        return folder;
    }

    private static Path cacheRoot() {
        String cache = System.getenv("XDG_CACHE_HOME");
        if (cache != null && cache.startsWith("/")) return Path.of(cache);
        return Path.of(System.getProperty("user.home"), ".cache");
    }

    /** Creates the folder (rwx------) if need be and checks that only this user can write it. */
    private static Path privateFolder(Path folder) throws IOException {
        if (!Files.isDirectory(folder, LinkOption.NOFOLLOW_LINKS)) {
            Files.createDirectories(folder.getParent());
            try {
                Files.createDirectory(folder, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
            } catch (java.nio.file.FileAlreadyExistsException raced) {
                // Another JVM made it; checked below like any other.
            }
        }
        PosixFileAttributes attributes = Files.readAttributes(folder, PosixFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        Set<PosixFilePermission> permissions = attributes.permissions();
        String user = System.getProperty("user.name");
        if (!attributes.isDirectory() || !attributes.owner().getName().equals(user)
                || permissions.contains(PosixFilePermission.GROUP_WRITE) || permissions.contains(PosixFilePermission.OTHERS_WRITE)) {
            throw new IOException(folder + " must be a folder of " + user + " that no one else can write");
        }
        return folder;
    }

    /** Leaves the file holding exactly these bytes, written whole before it takes the name. */
    private static void place(Path file, byte[] bytes) throws IOException {
        if (Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS) && java.util.Arrays.equals(Files.readAllBytes(file), bytes)) return;
        Path partial = Files.createTempFile(file.getParent(), file.getFileName().toString(), ".partial");
        try {
            Files.write(partial, bytes);
            try {
                Files.move(partial, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } catch (AtomicMoveNotSupportedException notAtomic) {
                Files.move(partial, file, StandardCopyOption.REPLACE_EXISTING);
            }
        } finally {
            Files.deleteIfExists(partial);
        }
    }

    private static byte[] resource(String name) throws IOException {
        try (InputStream in = NativeLibraries.class.getResourceAsStream(RESOURCES + name)) {
            if (in == null) throw new IOException("nembra.jar holds no " + name);
            return in.readAllBytes();
        }
    }

    private static String digest(byte[] library, byte[] host) {
        try {
            MessageDigest sha = MessageDigest.getInstance("SHA-256");
            sha.update(library);
            sha.update(host);
            return HexFormat.of().formatHex(sha.digest()).substring(0, 32);
        } catch (NoSuchAlgorithmException impossible) {
            throw new IllegalStateException(impossible);
        }
    }
}
