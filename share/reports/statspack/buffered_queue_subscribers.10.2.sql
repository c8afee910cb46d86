--| Messages enqueued for each subscriber of a buffered queue between the two snapshots, how many of
--| them spilled to disk, and the messages still waiting for it at the end snapshot. A subscriber with
--| many waiting or spilled messages is not keeping up; one restarted in the interval counts from its
--| restart.
select s.subscriber,
       s.queue "Queue",
       s.subscriber_type "Subscriber Type",
       s.enqueued "Messages Enqueued",
       decode(t.secs, 0, 0, round(s.enqueued / t.secs, 2)) "Enqueued per Second",
       s.spilled "Messages Spilled",
       s.held "Messages Waiting"
  from (select nvl(e.subscriber_name, nvl(e.subscriber_address, to_char(e.subscriber_id))) || ' (' ||
               e.queue_schema || '.' || e.queue_name || ')' subscriber,
               e.queue_schema || '.' || e.queue_name queue,
               e.subscriber_type,
               decode(sign(e.cnum_msgs - nvl(b.cnum_msgs, 0)), -1,
                      e.cnum_msgs, e.cnum_msgs - nvl(b.cnum_msgs, 0)) enqueued,
               decode(sign(e.total_spilled_msg - nvl(b.total_spilled_msg, 0)), -1,
                      e.total_spilled_msg, e.total_spilled_msg - nvl(b.total_spilled_msg, 0)) spilled,
               e.num_msgs held
          from stats$buffered_subscribers e, stats$buffered_subscribers b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.queue_schema(+) = e.queue_schema
           and b.queue_name(+) = e.queue_name
           and b.subscriber_id(+) = e.subscriber_id
           and b.startup_time(+) = e.startup_time) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.enqueued desc, s.subscriber
