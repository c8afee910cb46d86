--| The Java pool advisory at the end snapshot: for a range of Java pool sizes (size factor 1 is the
--| current size), the estimated memory for Java classes and their objects, the load time it would
--| save and the object hits. Where the time saved stops growing, a larger Java pool gains little.
select java_pool_size_for_estimate pool_size_mb,
       java_pool_size_factor "Size Factor",
       estd_lc_size "Estd Java Class Memory (MB)",
       estd_lc_memory_objects "Estd Java Objects",
       estd_lc_time_saved "Estd Time Saved (s)",
       estd_lc_time_saved_factor "Estd Time Saved Factor",
       estd_lc_memory_object_hits "Estd Object Hits"
  from stats$java_pool_advice
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by java_pool_size_for_estimate
