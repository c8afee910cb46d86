--| The Java pool advisory at the end snapshot: for each pool size (MB) the instance simulated, the
--| library cache memory and objects it would hold and the load time it would save, compared with
--| the current size (time saved factor 1). A flat time saved curve above the current size means a
--| larger Java pool would not help.
select a.java_pool_size_for_estimate,
       round(a.java_pool_size_factor, 2) "Size Factor",
       a.estd_lc_size "Estd Library Cache Size (MB)",
       a.estd_lc_memory_objects "Estd Library Cache Objects",
       a.estd_lc_time_saved "Estd Time Saved (s)",
       round(a.estd_lc_time_saved_factor, 4) "Estd Time Saved Factor",
       a.estd_lc_memory_object_hits "Estd Object Hits"
  from dba_hist_java_pool_advice a
 where a.dbid = :pDbId
   and a.instance_number = :pInstNum
   and a.snap_id = :pEndSnap
 order by a.java_pool_size_for_estimate
