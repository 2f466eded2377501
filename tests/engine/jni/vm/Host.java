package zavolo.tests;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// Stands for the launcher: it loads the client's classes through a loader of its own, which threads that native code
// attaches do not have.
public final class Host {
    public static void useLoaderFor(String folder) throws Exception {
        URL[] urls = {new File(folder).toURI().toURL()};
        Thread.currentThread().setContextClassLoader(new URLClassLoader(urls, Host.class.getClassLoader()));
    }
}
